#pragma once

#include <functional>

#include "engine/Object.h"
#include "engine/Ref.h"
#include "game/foundation/ads/AdVariantReference.h"

namespace Drosk::Ads {

/// A poll that waits, once a second of real time, until a rewarded video is available at a placement, for as long
/// as its owner object lives. Started by `AdManager::FetchRV`. Main thread.
class RVFetch {
public:
    Engine::Ref<Engine::Object> owner;  ///< The scene object whose life bounds the poll.
    AdVariantReference adVariant;       ///< The placement polled.

    RVFetch(Engine::Ref<Engine::Object> owner, AdVariantReference adVariant);

    /// Check once: with the owner gone, log "owner is null" and run `onNullOwner`; else log "fetching RV" and run
    /// `callback` when the video is available, or check again after 1 second of real time.
    void StartFetch(std::function<void()> callback, std::function<void()> onNullOwner) const;
};

}  // namespace Drosk::Ads
