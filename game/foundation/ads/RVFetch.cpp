#include "game/foundation/ads/RVFetch.h"

#include <utility>

#include "engine/Debug.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Drosk::Ads {

namespace {

constexpr double kPollSeconds = 1.0;  // real time between two checks

}  // namespace

RVFetch::RVFetch(Engine::Ref<Engine::Object> owner, AdVariantReference adVariant)
    : owner(std::move(owner)), adVariant(std::move(adVariant))
{
}

void RVFetch::StartFetch(std::function<void()> callback, std::function<void()> onNullOwner) const
{
    if (!owner) {
        Engine::Debug::Log("owner is null");
        if (onNullOwner) onNullOwner();
        return;
    }
    Engine::Debug::Log("fetching RV");
    if (AdManager::IsRewardedAvailable(adVariant, "")) {
        if (callback) callback();
        return;
    }
    // The next check holds a copy of this poll: its owner handle decides whether it goes on.
    Game::CInvoker::InvokeDelayed([fetch = *this, callback = std::move(callback),
                                   onNullOwner = std::move(onNullOwner)] { fetch.StartFetch(callback, onNullOwner); },
                                  kPollSeconds, "");
}

}  // namespace Drosk::Ads
