#pragma once

#include <string>

#include "engine/Event.h"

namespace DroskRemoteConfig {

/// What a read of a remote value answers: whether the key is present in the fetched values, and the value (the
/// caller's default when the key is absent, its text is empty or it does not parse).
template <class T>
struct RemoteValue {
    bool found = false;  ///< The key is present (only once remote configuration is ready).
    T value{};           ///< The remote value, or the default.
};

// The remote-configuration front
// ==============================
//
// The game's only door to remote configuration, over the framework's `IFirebaseRemoteConfigService` (reached
// through `Halvern::Core::GetService`). `Init` (called once, by `SDKManager`) waits for the service's start; from
// then on the front is ready for the rest of the run, `onRemoteConfigFetched` has been raised once, and typed reads
// look the key up in the service's fetched values. Before that, and whenever no service runs, every read answers
// (false, default).
//
// Texts parse in the invariant culture after surrounding white space is trimmed: an int is an optional sign and
// decimal digits within 32 bits ("5.0" does not parse); a float an optional sign, digits, an optional "." fraction
// and an exponent, finite only ("NaN" and "Infinity" do not parse); a bool "true" or "false" in any letter case.
// A present key whose text does not parse answers (true, default), so callers that wait for "found" stop waiting.
//
// Main thread. The state belongs to one engine run and is dropped when the engine shuts down.

/// The static remote-configuration front of the game.
class RemoteConfigManager {
public:
    RemoteConfigManager() = delete;

    /// Start following the service: the fetched step runs now when the service has started, else when it raises
    /// `FirebaseRemoteConfigInitializedSuccessful`. Without a service: one error line, nothing else. A second call
    /// changes nothing.
    static void Init();
    /// Return whether the fetched step ran and the service reports its remote configuration initialized.
    [[nodiscard]] static bool IsRemoteConfigReady();
    /// Raised once, when the front becomes ready. Subscribers bind to their owner (`Connect(owner, fn)`).
    [[nodiscard]] static Engine::Event<>& onRemoteConfigFetched();

    /// Return the remote text of `key`: (true, text) when present, (false, "") when absent or not yet ready.
    [[nodiscard]] static RemoteValue<std::string> GetRemoteParameter(const std::string& key);
    /// Return the remote text of `key`, or `defaultValue` when it is absent or empty.
    [[nodiscard]] static RemoteValue<std::string> GetParameter(const std::string& key, const std::string& defaultValue);
    [[nodiscard]] static RemoteValue<std::string> GetParameter(const std::string& key, const char* defaultValue);
    /// Return the remote value of `key` parsed as a float, or `defaultValue`.
    [[nodiscard]] static RemoteValue<float> GetParameter(const std::string& key, float defaultValue);
    /// Return the remote value of `key` parsed as an int, or `defaultValue`.
    [[nodiscard]] static RemoteValue<int> GetParameter(const std::string& key, int defaultValue);
    /// Return the remote value of `key` parsed as a bool, or `defaultValue`.
    [[nodiscard]] static RemoteValue<bool> GetParameter(const std::string& key, bool defaultValue);
    /// Any other default type (a double, a pointer) would convert silently to one of the above: refused.
    template <class T>
    static RemoteValue<T> GetParameter(const std::string& key, T defaultValue) = delete;

    /// Stop following the service's initialized event.
    static void RemoveFetchedCallback();
};

}  // namespace DroskRemoteConfig
