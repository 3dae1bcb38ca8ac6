#pragma once

#include "framework/core/reflection/Object.h"
#include "monetization/crosspromo/IAdFilter.h"

namespace Halvern::CrossPromo {

/// Lets every ad through: for a host without a package manager. The service uses `LocalAdFilter`.
class EditorAdFilter final : public Object, public IAdFilter {
    HALVERN_OBJECT(EditorAdFilter)

    /// Nothing to start.
    void Initialize() override {}
    /// Nothing to stop.
    void Deinitialize() override {}
    /// Return true.
    [[nodiscard]] bool CanShowAd(const AdFilterArgs&) override { return true; }
};

}  // namespace Halvern::CrossPromo
