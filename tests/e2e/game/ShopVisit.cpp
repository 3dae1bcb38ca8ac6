#include "tests/e2e/game/ShopVisit.h"

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "app/WindowInput.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/json/JsonUtility.h"
#include "engine/world/Screen.h"
#include "tests/e2e/ProgramLaunch.h"

namespace E2e {

ShopVisit::ShopVisit(const Game::CardDatabase::SavedCardList& saved, const std::function<void()>& prepare)
{
    RegisterProgramTypes();
    engine.emplace();
    InstallProgramHooks();
    servers.emplace();
    Device::RemoteConfigSource source;
    source.url = servers->RemoteConfigUrl();
    Device::DesktopRemoteConfig::SetSource(source);
    Engine::PlayerPrefs::SetString(Game::CardDatabase::kSavedCardsKey, Engine::JsonUtility::ToJson(saved));
    Engine::PlayerPrefs::SetInt("first.time.binder", 1);  // a later visit: the overlay shows its buttons
    if (prepare) prepare();
    App::RegisterScenes();
    Engine::SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
}

ShopVisit::~ShopVisit()
{
    engine.reset();
}

bool ShopVisit::RunUntil(const std::function<bool()>& done, double seconds)
{
    const double until = Engine::Time::realtimeSinceStartup() + seconds;
    (void)engine->RunUntilWorkers([&] { return done() || Engine::Time::realtimeSinceStartup() > until; });
    return done();
}

bool ShopVisit::Press(const std::string& label)
{
    if (!RunUntil([&] { return App::FindVisibleButton(label).has_value(); }, 12)) return false;
    Tap(App::FindVisibleButton(label)->centre);
    return true;
}

void ShopVisit::Tap(Engine::Vector2 point)
{
    App::TapInjected(point);
    engine->StepFrames(2);
}

void ShopVisit::Swipe(Engine::Vector2 from, Engine::Vector2 to)
{
    const auto at = [](Engine::Vector2 point) {
        return Engine::Vector2(point.x * static_cast<float>(Engine::Screen::width()),
                               point.y * static_cast<float>(Engine::Screen::height()));
    };
    App::DragInjected(App::FingerPhase::Down, at(from));
    engine->Step();
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        App::DragInjected(App::FingerPhase::Move, at({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
        engine->Step();
    }
    App::DragInjected(App::FingerPhase::Up, at(to));
    engine->Step();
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
