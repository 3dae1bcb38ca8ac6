#pragma once

#include "engine/Behaviour.h"
#include "engine/ui/ILayoutController.h"

namespace Engine {

/// Sizes its own RectTransform to its content: to the min or preferred size its layout elements (a layout group,
/// a text, an image) report, per axis, with the anchors as they are.
class ContentSizeFitter final : public Behaviour, public ILayoutController {
public:
    /// How one axis is fitted.
    enum class FitMode {
        Unconstrained,  ///< Left alone.
        MinSize,        ///< The minimum size.
        PreferredSize,  ///< The preferred size.
    };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    [[nodiscard]] bool controlsSelf() const override { return true; }

protected:
    void OnEnable() override;

private:
    void Fit(int axis);
};

}  // namespace Engine
