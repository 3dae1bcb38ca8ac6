/*
 * Runs the launch sequence for the publisher SDK, the ads, remote configuration and the play
 * counters. Awake starts the SDK and the repeating play-second tick; Start then brings up the
 * remote values, arranges the banner and counts the start. Both counters are kept in PlayerPrefs
 * and carry over between runs, while first play and review mode are flags in State that fall back
 * to false with the engine. SetRemoteParameters schedules itself again until its key is found.
 */
#include "game/foundation/studio/SDKManager.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/SocialSdk.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Ref.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/studio/AnalyticsManager.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Drosk::Core {

namespace {

using Ads::AdManager;
using DroskRemoteConfig::RemoteConfigManager;

constexpr double kGameSecond = 1.0;          // game time per play-second tick
constexpr double kBannerWaitSeconds = 1.0;   // game time from the SDK's initialization to the banner
constexpr double kRetrySeconds = 1.0;        // real time between reads of an absent review-mode switch
constexpr double kFirstPlaySeconds = 120.0;  // real time the first start counts as the first play

struct Flags {
    bool isFirstPlay = false;
    bool reviewMode = false;
};

Flags& State()
{
    static Flags flags;
    Game::internal::ResetWithEngine(&flags, [] { flags = Flags(); });
    return flags;
}

// A version of two to four dot-separated decimal numbers, or none.
std::optional<std::vector<int>> ParseVersion(std::string_view text)
{
    std::vector<int> parts;
    while (true) {
        const std::size_t dot = text.find('.');
        // Without a further dot the count is npos, so the part is the whole remaining text and the
        // last number is parsed before the loop ends.
        const std::string_view part = text.substr(0, dot);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number: "3b" stops the reader before the end, "1." leaves an
        // empty last part, and a value beyond int sets the error. The reader accepts a leading
        // minus, hence the test for negative values.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

// Whether `installed` is at least `wanted`, part by part; a missing part ranks below any present one.
bool AtLeast(const std::vector<int>& installed, const std::vector<int>& wanted)
{
    for (std::size_t i = 0; i < std::max(installed.size(), wanted.size()); ++i) {
        // Parsed parts are 0 or more, so -1 ranks below them all: installed 1.2 against wanted
        // 1.2.0 ends at -1 against 0 and gives false, while 1.2.0 against 1.2 gives true.
        const int have = i < installed.size() ? installed[i] : -1;
        const int need = i < wanted.size() ? wanted[i] : -1;
        if (have != need) return have > need;
    }
    return true;
}

}  // namespace

int SDKManager::timeInGame()
{
    return Engine::PlayerPrefs::GetInt(kTimeInGameKey, 0);
}

int SDKManager::timesPlayed()
{
    return Engine::PlayerPrefs::GetInt(kTimesPlayedKey, 0);
}

bool SDKManager::reviewMode()
{
    return State().reviewMode;
}

bool SDKManager::isFirstPlay()
{
    return State().isFirstPlay;
}

void SDKManager::Awake()
{
    instance = *this;
    Engine::DontDestroyOnLoad(gameObject());
    Lx::LxSDK::StartLxSDK();
    AdManager::SetupPMEvents();
    StartGameTimer();
}

void SDKManager::Start()
{
    Device::SocialSdk::Get()->Init();
    // Comes before SetRemoteParameters: if the service has already started, the front becomes
    // ready inside this call and the switch can be read now instead of after a retry.
    RemoteConfigManager::Init();
    AdManager::Init();
    SetRemoteParameters();
    // Testing for a finished initialization first covers an event raised before this point;
    // otherwise the banner wait begins when the event arrives.
    if (Lx::LxSDK::initializationComplete()) {
        StartRoutine(AdManager::DelayedShowBanner(kBannerWaitSeconds));
    } else {
        Lx::LxSDK::InitializationStartEvent().Connect(
            *this, [this] { StartRoutine(AdManager::DelayedShowBanner(kBannerWaitSeconds)); });
    }
    // Has to precede the increment below, after which the count is no longer 0 and the first start
    // could not be told apart.
    if (timesPlayed() == 0) {
        State().isFirstPlay = true;
        DroskAnalytics::AnalyticsManager::TrackEvent("First_Load");
        // The callback captures nothing and reaches the flag through State, so it does not depend
        // on this object still being alive after 120 seconds.
        Game::CInvoker::InvokeDelayed([] { State().isFirstPlay = false; }, kFirstPlaySeconds, "");
    }
    Engine::PlayerPrefs::SetInt(kTimesPlayedKey, timesPlayed() + 1);
}

void SDKManager::StartGameTimer()
{
    // Only full seconds count: 3.5 seconds of game time after this call have added 3.
    InvokeRepeating(&SDKManager::CountGameTime, kGameSecond, kGameSecond);
}

void SDKManager::CountGameTime()
{
    Engine::PlayerPrefs::SetInt(kTimeInGameKey, timeInGame() + 1);
    AdManager::CountPlaySecond();
}

void SDKManager::SetRemoteParameters()
{
    const auto remote = RemoteConfigManager::GetParameter("REVIEW_MODE", "");
    // A key present with an empty text counts as found, so the retries stop and review mode keeps
    // its value.
    if (!remote.found) {
        // Holds a Ref instead of a plain this, because the object may be gone when the delayed
        // call runs; Get then gives null and the retries end.
        Game::CInvoker::InvokeDelayed(
            [self = Engine::Ref<SDKManager>(*this)] {
                if (SDKManager* manager = self.Get()) manager->SetRemoteParameters();
            },
            kRetrySeconds, "");
        return;
    }
    if (remote.value.find('.') != std::string::npos) {
        const auto wanted = ParseVersion(remote.value);
        const auto installed = ParseVersion(Engine::Application::version());
        // With "1.4" wanted and "1.4.2" installed, 4 equals 4 and then 2 beats the missing part,
        // so review mode turns on; a higher wanted version sets it to false.
        if (wanted && installed) State().reviewMode = AtLeast(*installed, *wanted);
    }
    Engine::Debug::Log("Review mode: " + remote.value);
}

}  // namespace Drosk::Core
