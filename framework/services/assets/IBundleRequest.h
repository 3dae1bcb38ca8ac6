#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/bundles/AssetBundle.h"
#include "framework/services/assets/IAssetRequest.h"

namespace Halvern::Assets {

/// An asset request that ends with an asset bundle. Main thread.
class IBundleRequest : public virtual IAssetRequest {
public:
    /// Return the loaded bundle; null unless the load succeeded.
    [[nodiscard]] virtual const std::shared_ptr<::Engine::AssetBundle>& Bundle() const = 0;
    virtual void SetBundle(std::shared_ptr<::Engine::AssetBundle> bundle) = 0;
    /// Return the event raised with the request whenever its progress is set.
    [[nodiscard]] virtual ::Engine::Event<IBundleRequest&>& ProgressUpdated() = 0;
    /// Return the event raised once with the request when it has ended.
    [[nodiscard]] virtual ::Engine::Event<IBundleRequest&>& Finished() = 0;
};

}  // namespace Halvern::Assets
