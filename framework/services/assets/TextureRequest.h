#pragma once

#include <memory>

#include "framework/services/assets/AssetRequest.h"
#include "framework/services/assets/ITextureRequest.h"

namespace Halvern::Assets {

/// A request that loads a texture from the package, the cache or the asset server. Main thread.
class TextureRequest : public AssetRequest, public virtual ITextureRequest {
    HALVERN_OBJECT(TextureRequest)

    [[nodiscard]] const std::shared_ptr<::Engine::Texture2D>& LoadedTexture() const override { return texture; }
    void SetLoadedTexture(std::shared_ptr<::Engine::Texture2D> value) override { texture = std::move(value); }
    [[nodiscard]] ::Engine::Event<ITextureRequest&>& ProgressUpdated() override { return progressUpdated; }
    [[nodiscard]] ::Engine::Event<ITextureRequest&>& Finished() override { return finished; }

    /// Set the progress and raise `ProgressUpdated`.
    void SetProgress(float value) override;

protected:
    /// Raise `Finished`.
    void OnEnded() override { finished.Raise(*this); }

private:
    std::shared_ptr<::Engine::Texture2D> texture;
    ::Engine::Event<ITextureRequest&> progressUpdated;
    ::Engine::Event<ITextureRequest&> finished;
};

}  // namespace Halvern::Assets
