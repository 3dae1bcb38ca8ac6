#pragma once

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"

namespace Drosk::Core {

// The studio SDK manager
// ======================
//
// A persistent object of the launch scene that starts the publisher SDK, wires the ad rules to its events, counts
// seconds of play and application starts, decides review mode from remote configuration and requests the banner
// once the SDK is under way.
//
// When its object is created it publishes itself, becomes persistent (so that remote configuration may become ready
// during the launch, and its counter, retries and banner wait survive the load of the game scene), starts the SDK
// (a second start does nothing), subscribes the ad rules to the SDK's events and counts one play second per second
// of game time. On its first frame it starts the social SDK and the remote-configuration front, reads the ad
// rules' reset keys and the review-mode switch, requests the banner one second of game time after the SDK began to
// initialize, and counts the start ("First_Load" on the very first one).
//
// Review mode is on when the remote text "REVIEW_MODE" is a version and the installed one (the engine's version
// fact) is at least that version; both are versions of two to four dot-separated numbers compared part by part, a
// missing part ranking below any present one. A text with "." that is not such a version, or an installed version
// that is not one, leaves review mode as it is. The switch is read again every second of real time until the key
// is present. Main thread.

/// The studio's SDK manager: publisher SDK start, ad wiring, play counters and review mode.
class SDKManager final : public Engine::Behaviour {
public:
    static constexpr const char* kTimeInGameKey = "_game_timeInGame";  ///< Preference of `timeInGame()`.
    static constexpr const char* kTimesPlayedKey = "TimesPlayed";      ///< Preference of `timesPlayed()`.

    /// The manager while its object lives.
    static inline Engine::InstanceSlot<SDKManager> instance;

    /// Return the lifetime seconds of play (of game time).
    [[nodiscard]] static int timeInGame();
    /// Return the application starts so far (the card game raises the same count per completed level too).
    [[nodiscard]] static int timesPlayed();
    /// Return whether this run plays in review mode: every ad, the rating prompt and the cross-promotion square off.
    [[nodiscard]] static bool reviewMode();
    /// Return whether this is the very first start, for its first 120 seconds of real time.
    [[nodiscard]] static bool isFirstPlay();

    /// Count one play second every second of game time, the first one second from now.
    void StartGameTimer();
    /// One tick of the play-second counter: a second of lifetime play and of play since the last interstitial.
    static void CountGameTime();
    /// Read the review-mode switch; without the key, again after one second of real time.
    void SetRemoteParameters();

protected:
    /// Publish, persist, start the SDK, wire the ad events, start the play-second counter.
    void Awake() override;
    /// Start the social SDK and remote configuration, read the remote switches, schedule the banner, count the
    /// start.
    void Start() override;
};

}  // namespace Drosk::Core
