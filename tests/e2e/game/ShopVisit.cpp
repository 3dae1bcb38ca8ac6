/*
 * Brings the program up on a test engine, with the shop's earlier visit staged in the preferences.
 * LaunchProgram fills the caller's two optionals in a fixed order, and ShopVisit hands it its own
 * members plus a callback that writes the saved cards.
 */
#include "tests/e2e/game/ShopVisit.h"

#include "app/Scenes.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/json/JsonUtility.h"
#include "tests/e2e/ProgramLaunch.h"

namespace E2e {

void LaunchProgram(std::optional<Engine::TestEngine>& engine, std::optional<App::OutsideServers>& servers,
                   const std::function<void()>& prepare)
{
    RegisterProgramTypes();
    engine.emplace();
    InstallProgramHooks();
    servers.emplace();
    Device::RemoteConfigSource source;
    source.url = servers->RemoteConfigUrl();
    Device::DesktopRemoteConfig::SetSource(source);
    if (prepare) prepare();
    App::RegisterScenes();
    Engine::SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
}

ShopVisit::ShopVisit(const Game::CardDatabase::SavedCardList& saved, const std::function<void()>& prepare)
{
    LaunchProgram(engine, servers, [&] {
        Engine::PlayerPrefs::SetString(Game::CardDatabase::kSavedCardsKey, Engine::JsonUtility::ToJson(saved));
        Engine::PlayerPrefs::SetInt("first.time.binder", 1);  // a later visit: the overlay shows its buttons
        // Runs last, so a caller can overwrite the values set above.
        if (prepare) prepare();
    });
}

ShopVisit::~ShopVisit()
{
    // Members are destroyed in reverse order, which would take `servers` first.
    engine.reset();
}

Game::CardDatabase::SavedCard Saved(const std::string& name, bool shiny, bool firstEdition, const char* pack)
{
    Game::CardDatabase::SavedCard entry{name};
    entry.instance->isShiny = shiny;
    entry.instance->isFirstEdition = firstEdition;
    entry.instance->packetID = pack;
    return entry;
}

}  // namespace E2e
