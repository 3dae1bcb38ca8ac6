#pragma once

namespace Engine {

/// A component that sets RectTransform sizes and positions in a layout pass: a layout group (its children) or a
/// self-controller such as a content size fitter (its own rectangle, set before any group on the same object).
class ILayoutController {
public:
    ILayoutController();
    ILayoutController(const ILayoutController&) = default;
    ILayoutController& operator=(const ILayoutController&) = default;
    virtual ~ILayoutController();
    /// Set sizes and positions along x.
    virtual void SetLayoutHorizontal() = 0;
    /// Set sizes and positions along y.
    virtual void SetLayoutVertical() = 0;
    /// Return whether this controller sets its own object's rectangle rather than its children's.
    [[nodiscard]] virtual bool controlsSelf() const { return false; }
};

}  // namespace Engine
