#include "app/Scenes.h"
#include "engine/Engine.h"
#include "game/foundation/ads/AdVariantDatabase.h"
#include "game/foundation/launch/GlobalScene.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/sound/SoundContent.h"

namespace App {

void BuildGameScene()
{
    // The order matters: both content scenes find these when they start. The level complete screen (the loading
    // overlays) comes first once the cards issues build it, since the root's first switch shows "Loading".
    Engine::CreateObject("GlobalScene").AddComponent<Game::GlobalScene>();
    Engine::CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>().remoteParameters =
        Game::RemoteParameterManager::LoadRecords();
    Game::SoundContent::AddSoundManager(Engine::CreateObject("SoundManager"));
    Engine::CreateObject("AdVariantDatabase").AddComponent<Drosk::Ads::AdVariantDatabase>().AddGamePlacements();
}

}  // namespace App
