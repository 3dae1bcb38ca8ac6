/*
 * Holds reads of the fetched values back until a one-time ready step, then turns their texts into
 * typed values. Init either runs OnFetched at once or connects it to the service's event;
 * OnFetched sets the ready flag in the shared FrontState and raises the event the game subscribes
 * to. Typed reads go through Parsed to GetRemoteParameter, which answers not found until the flag
 * is set and the service itself reports initialized. Init has to run first, since no other path
 * leads to the flag.
 */
#include "game/foundation/studio/RemoteConfigManager.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/Debug.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/Core.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "game/foundation/internal/EngineReset.h"

namespace DroskRemoteConfig {

namespace {

using Halvern::Firebase::IFirebaseRemoteConfigService;

constexpr std::string_view kNoService =
    "RemoteConfigManager: no remote-configuration service is running; remote values stay at their defaults.";

struct FrontState {
    bool isFirebaseRemoteConfigReady = false;
    bool following = false;  // Init found the service and ran or subscribed the fetched step
    Engine::Connection fetchedCallback;
};

// Lives outside FrontState, so resetting the state by assignment leaves the event object in place
// and references handed out by onRemoteConfigFetched stay valid; the reset only clears its
// handlers.
Engine::Event<>& FetchedEvent()
{
    static Engine::Event<> event;
    return event;
}

FrontState& State()
{
    static FrontState state;
    Game::internal::ResetWithEngine(&state, [] {
        // The connection is cut while its handle still exists; the flags then return to false, so
        // Init can follow the service again in the next engine run.
        state.fetchedCallback.Disconnect();
        state = FrontState();
        FetchedEvent().Clear();
    });
    return state;
}

std::shared_ptr<IFirebaseRemoteConfigService> Service()
{
    return Halvern::Core::GetService<IFirebaseRemoteConfigService>();
}

// The front becomes ready once; a repeated initialized event must not restart what waits for it.
void OnFetched()
{
    FrontState& state = State();
    if (state.isFirebaseRemoteConfigReady) return;
    // Set before the raise, so a handler that reads a value from inside the event already finds
    // the front ready.
    state.isFirebaseRemoteConfigReady = true;
    FetchedEvent().Raise();
}

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // For " 12 " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The second argument must already be in lower case, since only the first is folded; folding
// covers A to Z and does not depend on the locale.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lowerWord[i]) return false;
    }
    return true;
}

std::optional<bool> ParseBool(std::string_view text)
{
    const std::string_view word = Trimmed(text);
    if (EqualsIgnoringCase(word, "true")) return true;
    if (EqualsIgnoringCase(word, "false")) return false;
    return std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text)
{
    // The number reader also takes "NaN" and "Infinity": only digits count here.
    const std::string_view number = Trimmed(text);
    if (number.empty() || number.find_first_not_of("+-.0123456789eE") != std::string_view::npos) return std::nullopt;
    return Engine::NumberText::TryParseFloat(number);
}

// The parse function returns an optional, and found stays true when that is empty: with a default
// of 3, the text "abc" gives (true, 3) and an absent key gives (false, 3).
template <class T, class Parse>
RemoteValue<T> Parsed(const std::string& key, T defaultValue, Parse parse)
{
    const RemoteValue<std::string> remote = RemoteConfigManager::GetRemoteParameter(key);
    if (!remote.found) return {false, defaultValue};
    return {true, parse(remote.value).value_or(defaultValue)};
}

}  // namespace

void RemoteConfigManager::Init()
{
    FrontState& state = State();
    if (state.following) return;
    const auto service = Service();
    if (!service) {
        Engine::Debug::LogError(kNoService);
        return;
    }
    // Set before the fetched step runs, so a handler that calls Init again returns at once.
    // Without a service it stays false, and a later Init can try again.
    state.following = true;
    if (service->IsRemoteConfigInitialized()) {
        OnFetched();
        return;
    }
    state.fetchedCallback = service->FirebaseRemoteConfigInitializedSuccessful().Connect([] { OnFetched(); });
}

bool RemoteConfigManager::IsRemoteConfigReady()
{
    if (!State().isFirebaseRemoteConfigReady) return false;
    // The flag alone is not enough: the service is looked up again, so reads answer not found once
    // it is gone or no longer reports itself initialized.
    const auto service = Service();
    return service && service->IsRemoteConfigInitialized();
}

Engine::Event<>& RemoteConfigManager::onRemoteConfigFetched()
{
    State();  // so that the handlers are dropped with the engine run
    return FetchedEvent();
}

RemoteValue<std::string> RemoteConfigManager::GetRemoteParameter(const std::string& key)
{
    if (!IsRemoteConfigReady()) return {false, ""};
    const auto service = Service();
    const auto& values = service->RemoteConfig();
    const auto found = values.find(key);
    if (found == values.end()) return {false, ""};
    return {true, found->second};
}

RemoteValue<std::string> RemoteConfigManager::GetParameter(const std::string& key, const std::string& defaultValue)
{
    RemoteValue<std::string> remote = GetRemoteParameter(key);
    // Tests the text and not found, so a key present with an empty text gives (true,
    // defaultValue).
    if (remote.value.empty()) remote.value = defaultValue;
    return remote;
}

RemoteValue<std::string> RemoteConfigManager::GetParameter(const std::string& key, const char* defaultValue)
{
    // A null default is read as an empty text, because a std::string must not be built from a null
    // pointer.
    return GetParameter(key, std::string(defaultValue != nullptr ? defaultValue : ""));
}

RemoteValue<float> RemoteConfigManager::GetParameter(const std::string& key, float defaultValue)
{
    return Parsed(key, defaultValue, [](const std::string& text) {
        const std::optional<float> number = ParseFloat(text);
        // A text such as "1e999" passes the character filter, so a result that is not finite is
        // turned into none here and the default applies.
        return number && std::isfinite(*number) ? number : std::nullopt;
    });
}

RemoteValue<int> RemoteConfigManager::GetParameter(const std::string& key, int defaultValue)
{
    return Parsed(key, defaultValue, [](const std::string& text) -> std::optional<int> {
        return Engine::NumberText::TryParseInt32(Trimmed(text));
    });
}

RemoteValue<bool> RemoteConfigManager::GetParameter(const std::string& key, bool defaultValue)
{
    return Parsed(key, defaultValue, [](const std::string& text) { return ParseBool(text); });
}

void RemoteConfigManager::RemoveFetchedCallback()
{
    // Cuts only the link to the service; handlers of onRemoteConfigFetched stay connected. If the
    // service's event has not come yet, the front stays unready for this run, because following
    // remains true and another Init returns early.
    State().fetchedCallback.Disconnect();
}

}  // namespace DroskRemoteConfig
