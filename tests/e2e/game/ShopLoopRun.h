#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OutsideServers.h"
#include "engine/runtime/IRandomSource.h"
#include "engine/runtime/Rng.h"
#include "game/cards/database/CardDatabase.h"
#include "servers/LoopbackServer.h"
#include "servers/RemoteConfigServer.h"
#include "tests/e2e/game/ScreenPlayer.h"
#include "tests/game/foundation/sound/SoundFixture.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace E2e {

/// The seed of a run's shared random source.
constexpr int kRunSeed = 12345;
/// Seconds of play before the studio's rules let the first interstitial show.
constexpr int kInterstitialPlaySeconds = 60;

/// The run's shared random source, seeded; while `scripted` holds, every float draw gives `scriptedFloat`, the
/// integer draws going on from the seed.
class RunDraws final : public Engine::IRandomSource {
public:
    explicit RunDraws(int seed) : rng(seed) {}

    std::atomic<bool> scripted{false};
    float scriptedFloat = 0;

    std::uint32_t NextUInt() override { return rng.NextUInt(); }
    float NextFloat01() override { return scripted ? scriptedFloat : rng.value(); }

private:
    Engine::Rng rng;
};

/// What a run changes before the launch: remote parameters over the shipped ones, integers in the store, the seed
/// of the shared random source, and whether the publisher SDK itself runs (over the device's stand-ins: the desktop
/// mediation network's simulated ads) in place of the scripted one.
struct RunSetup {
    std::map<std::string, std::string> remote;
    std::map<std::string, int> stored;
    int seed = kRunSeed;
    bool publisherSdk = false;
};

/// One run of the program on the test engine's virtual clock, 60 frames a second, from a fresh data folder and store
/// with a seeded random source: the program's types, hooks and scenes, the outside servers on loopback (the remote
/// configuration served from a source of this run), the scripted publisher SDK (videos ready and watched,
/// interstitials ready and closed, until the test says otherwise) or the publisher SDK itself, and speakers that hear
/// every sound. The player acts
/// only through the screen: taps where a button or a world object shows, drags with a finger. The run reads the
/// game's state only to check it.
class ShopLoopRun : public ScreenPlayer {
public:
    explicit ShopLoopRun(const RunSetup& setup = {});
    ~ShopLoopRun() override;  // the engine goes before the servers it talks to

    /// Return the error lines logged so far, without the framework's expected start-up lines.
    [[nodiscard]] std::vector<std::string> Errors();
    /// Return the game's analytics events so far, in order, as the analytics log holds them.
    [[nodiscard]] static std::vector<std::string> Analytics();

    std::shared_ptr<RunDraws> draws;
    std::optional<Engine::TestEngine> engine;
    std::optional<App::OutsideServers> servers;
    Servers::LoopbackServer configHost;
    Servers::RemoteConfigServer configServer{configHost};
    std::shared_ptr<Lx::FakeLxSDK> sdk;  ///< The scripted publisher SDK; none when the SDK itself runs.
    std::shared_ptr<GameTests::HeardOutput> speakers = std::make_shared<GameTests::HeardOutput>();
    std::vector<std::string> overlay;  ///< What the loading overlay showed, in turn: label, "partner <name>", "hidden".
    std::vector<std::string> adsSeen;  ///< The interstitial's display and close, in turn.
    int openedCards = 0;               ///< `onOpenedCard` events.
    int shopEntries = 0;               ///< Starts of the pack shop stage.
    std::optional<double> overlayChangedAt;  ///< Virtual real time of the overlay's last change.
    std::optional<double> openedAt;          ///< Virtual real time the pack opener opened the pack.

protected:
    Engine::TestEngine& Host() override { return *engine; }
    /// Note what the loading overlay shows and when the pack opened.
    void Watch() override;
};

/// Play the shop's first stage to the booster pick's select: the Starter shelf, then the buy button once it reads
/// `price`, then Select.
void BuyTheStarterPack(ShopLoopRun& run, const std::string& price);
/// Tear the pack open and swipe through the five cards after the first, until Continue and Try again show.
void OpenThePackAndViewIt(ShopLoopRun& run);

/// Return the card list stored under `key`.
[[nodiscard]] Game::CardDatabase::SavedCardList Stored(const char* key);

}  // namespace E2e
