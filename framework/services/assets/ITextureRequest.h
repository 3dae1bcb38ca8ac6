#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/world/Texture2D.h"
#include "framework/services/assets/IAssetRequest.h"

namespace Halvern::Assets {

/// An asset request that ends with a texture. Main thread.
class ITextureRequest : public virtual IAssetRequest {
public:
    /// Return the loaded texture; null unless the load succeeded.
    [[nodiscard]] virtual const std::shared_ptr<::Engine::Texture2D>& LoadedTexture() const = 0;
    virtual void SetLoadedTexture(std::shared_ptr<::Engine::Texture2D> texture) = 0;
    /// Return the event raised with the request whenever its progress is set.
    [[nodiscard]] virtual ::Engine::Event<ITextureRequest&>& ProgressUpdated() = 0;
    /// Return the event raised once with the request when it has ended.
    [[nodiscard]] virtual ::Engine::Event<ITextureRequest&>& Finished() = 0;
};

}  // namespace Halvern::Assets
