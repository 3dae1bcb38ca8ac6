#include "game/trade/props/ShopInterior.h"

#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/studio/RemoteConfigManager.h"

namespace Game {

void ShopInterior::Start()
{
    Apply();
    if (DroskRemoteConfig::RemoteConfigManager::IsRemoteConfigReady()) return;
    // Bound to this object: the handler leaves the static event when the shop scene unloads.
    (void)DroskRemoteConfig::RemoteConfigManager::onRemoteConfigFetched().Connect(*this, [this] { Apply(); });
}

void ShopInterior::Apply() const
{
    const bool show = !RemoteParameterManager::GetConfig("uselevelProgressionMode").boolValue;
    for (const Engine::Ref<Engine::GameObject>& decoration : objectsToDeactiveInLevelmode) {
        if (Engine::GameObject* object = decoration.Get()) object->SetActive(show);
    }
}

}  // namespace Game
