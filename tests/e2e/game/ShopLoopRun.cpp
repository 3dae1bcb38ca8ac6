/*
 * Builds, records and tears down one end-to-end run of the shop, with helpers that play its usual
 * opening steps. The constructor prepares the engine, fakes, servers and stored values before it
 * requests the launch scene, so the first frames already meet them. From then on the player's
 * frames drive the program, while `Watch` and the connected events fill the record that tests
 * compare.
 */
#include "tests/e2e/game/ShopLoopRun.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/RunSummary.h"
#include "app/Scenes.h"
#include "device/DesktopAnalytics.h"
#include "device/DesktopRemoteConfig.h"
#include "engine/Application.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioOutput.h"
#include "engine/json/JsonUtility.h"
#include "engine/runtime/Random.h"
#include "game/cards/opening/CardPacketOpener.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/Files.h"

namespace E2e {

ShopLoopRun::ShopLoopRun(const RunSetup& setup) : draws(std::make_shared<RunDraws>(setup.seed))
{
    RegisterProgramTypes();
    engine.emplace();
    InstallProgramHooks();
    Engine::Random::SetSource(draws);
    Engine::AudioOutput::Install(speakers);
    // The scripted SDK finishes its initialization after 30 frames, half a second at 60 frames a
    // second, so the program also runs through a short time without it.
    if (!setup.publisherSdk) {  // else the program's hooks bound the SDK itself
        sdk = Lx::FakeLxSDK::Install();
        sdk->rewardedReady = true;
        sdk->interstitialReady = true;
        sdk->initializationDelayFrames = 30;
    }
    // This handler and those below capture `this`, so the run must keep its address; the base
    // class's deleted copy operations see to that.
    Lx::LxSDK::InterstitialDisplayEvent().Connect([this] { adsSeen.push_back("interstitial shown"); });
    Lx::LxSDK::InterstitialCloseEvent().Connect([this] { adsSeen.push_back("interstitial closed"); });

    servers.emplace();
    std::map<std::string, std::string> remote = *Device::DesktopRemoteConfig::ParseAnswer(
        *Engine::Resources::LoadText(App::OutsideServers::kRemoteConfigResource));
    // A key from the setup replaces the shipped value or adds a new one; all other shipped
    // parameters stay.
    for (const auto& [key, value] : setup.remote)
        remote[key] = value;
    configServer.Publish(remote);
    Device::RemoteConfigSource source;
    source.url = configServer.Url();
    Device::DesktopRemoteConfig::SetSource(source);
    for (const auto& [key, value] : setup.stored)
        Engine::PlayerPrefs::SetInt(key, value);

    App::RegisterScenes();
    Game::CardGameManager::onOpenedCard().Connect([this](Game::Card&) { ++openedCards; });
    Game::GameEvents::onShopShown().Connect([this] { ++shopEntries; });
    Engine::SceneManager::LoadSceneAsync(App::SceneNames::kLaunch);
}

ShopLoopRun::~ShopLoopRun()
{
    // Members are destroyed in reverse order of declaration, which would end the servers before
    // the engine, declared ahead of them.
    engine.reset();
}

std::vector<std::string> ShopLoopRun::Errors()
{
    std::vector<std::string> errors;
    for (const Engine::LogEntry& entry : engine->Log().Entries()) {
        const bool error = entry.type == Engine::LogType::Error || entry.type == Engine::LogType::Exception;
        if (error && !App::RunSummary::IsExpectedStartLine(entry)) errors.push_back(entry.message);
    }
    return errors;
}

std::vector<std::string> ShopLoopRun::Analytics()
{
    const std::filesystem::path log =
        std::filesystem::path(Engine::Application::persistentDataPath()) / Device::DesktopAnalytics::kLogFileName;
    std::vector<std::string> events;
    std::string line;
    // A line counts only once its newline is read, so an unfinished last line is left out.
    for (const char c : Engine::Slurp(log)) {
        if (c != '\n') {
            line += c;
            continue;
        }
        // The social SDK's copies and the user properties are not the game's events.
        if (line.rfind("app_event ", 0) != 0 && line.rfind("user_property ", 0) != 0) events.push_back(line);
        line.clear();
    }
    return events;
}

void ShopLoopRun::Watch()
{
    const std::optional<std::string> shown = LoadingOverlayShows();
    // Only changes are noted: frames showing "Loading", "Loading", "hidden" add two entries. After
    // a test clears the list, the next frame with an overlay adds an entry again, even if the text
    // is the same.
    if (shown && (overlay.empty() || overlay.back() != *shown)) {
        overlay.push_back(*shown);
        overlayChangedAt = Engine::Time::realtimeSinceStartup();
    }
    const Game::CardPacketOpener* opener = Game::CardPacketOpener::instance.Get();
    // Keeps the time of the first opening; a later pack in the same run doesn't move it.
    if (opener != nullptr && opener->opened && !openedAt) openedAt = Engine::Time::realtimeSinceStartup();
}

// A failed ASSERT leaves only this helper, so the calling test goes on to its next statement.
void BuyTheStarterPack(ShopLoopRun& run, const std::string& price)
{
    ASSERT_TRUE(run.Tap("Shelf Starter"));
    ASSERT_TRUE(run.Press(price));
    ASSERT_TRUE(run.UntilStage(1));
    ASSERT_TRUE(run.Press("Select"));
}

void OpenThePackAndViewIt(ShopLoopRun& run)
{
    ASSERT_TRUE(run.UntilStage(Game::SimpleStageManager::kPackOpeningStage));
    ASSERT_TRUE(run.Drag("FullCardPack", {0, -0.35f}));
    ASSERT_TRUE(run.UntilStage(3));
    run.Wait(0.75);
    // The first card already lies open, so five swipes reach the sixth and last.
    for (int swipe = 0; swipe < 5; ++swipe)
        ASSERT_TRUE(run.Drag("Card", {0.3f, 0.12f}));
    ASSERT_TRUE(run.RunUntil([] { return App::FindVisibleButton("Continue").has_value(); }, 2));
}

Game::CardDatabase::SavedCardList Stored(const char* key)
{
    // Parses the stored text into new card instances, so compare them with the database's by
    // value, not by pointer.
    return Engine::JsonUtility::FromJson<Game::CardDatabase::SavedCardList>(Engine::PlayerPrefs::GetString(key));
}

}  // namespace E2e
