#pragma once

#include <memory>

#include "framework/services/assets/AssetRequest.h"
#include "framework/services/assets/IBundleRequest.h"

namespace Halvern::Assets {

/// A request that loads an asset bundle from memory, the package, the cache or the asset server. Main thread.
class BundleRequest : public AssetRequest, public virtual IBundleRequest {
    HALVERN_OBJECT(BundleRequest)

    [[nodiscard]] const std::shared_ptr<::Engine::AssetBundle>& Bundle() const override { return bundle; }
    void SetBundle(std::shared_ptr<::Engine::AssetBundle> value) override { bundle = std::move(value); }
    [[nodiscard]] ::Engine::Event<IBundleRequest&>& ProgressUpdated() override { return progressUpdated; }
    [[nodiscard]] ::Engine::Event<IBundleRequest&>& Finished() override { return finished; }

    /// Set the progress and raise `ProgressUpdated`.
    void SetProgress(float value) override;

protected:
    /// Raise `Finished`.
    void OnEnded() override { finished.Raise(*this); }

private:
    std::shared_ptr<::Engine::AssetBundle> bundle;
    ::Engine::Event<IBundleRequest&> progressUpdated;
    ::Engine::Event<IBundleRequest&> finished;
};

}  // namespace Halvern::Assets
