#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/cards/view/Card.h"
#include "game/cards/viewer/CardViewer.h"
#include "game/cards/viewer/UIViewCardsScreen.h"
#include "tests/game/cards/CardSounds.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/cards/FakeCurrencies.h"
#include "tests/game/cards/hooks/CardHookFakes.h"
#include "tests/game/foundation/SceneFlowStubs.h"
#include "tests/support/FakeLxSDK.h"

namespace GameTests {

/// The card viewer stage for one test: the card singletons with the shipped content, the upward hooks as recording
/// fakes (the foundation's too), a scriptable publisher SDK, a sound manager whose clips are named after their sound
/// types, a viewer with a card template of both looks on a stack, its screen with every text, the bar, the hint and
/// both buttons (pressed by taps at their centres), and a swipe detector that the test fires. `Build` makes it;
/// `SetPack` stages the rolled pack; `StartAndBind` lets a stage runner enter the viewer as the last stage.
class ViewerWorld {
public:
    /// One rolled card of the pack.
    struct Drawn {
        std::string name;
        bool shiny = false;
        bool firstEdition = false;
        int valueRarity = 1;
    };

    /// Seconds of real time after `StartGame` by which every view is spawned and bound (0.7 s and a frame).
    static constexpr double kBoundSeconds = 0.75;

    ViewerWorld();

    /// Build the card singletons (after the test staged preferences and switches) and the stage; run a frame.
    void Build();
    /// Select "Starter" and make the rolled pack these cards, each noted as `SetSelectedPacket` notes new ones.
    void SetPack(const std::vector<Drawn>& pack);
    /// Start the stage and run until every view is bound.
    void StartAndBind();
    /// Fire `count` swipes, a frame apart.
    void Swipe(int count = 1);
    /// Tap `button` at its centre, as a player does (two frames).
    void Tap(const Engine::Button& button);
    /// Return the sounds heard so far, by type name ("CLICK", "SHOW_CARD", ...).
    [[nodiscard]] std::vector<std::string> Heard() const;
    /// Return an animator boolean of the screen.
    [[nodiscard]] bool ScreenBool(const char* name) const;
    /// Return view `index` of the stack.
    [[nodiscard]] Game::Card& View(int index) const;
    /// Return whether a badge object of a view is shown.
    [[nodiscard]] static bool Shown(const Engine::Ref<Engine::GameObject>& badge);

    CardsWorld world;
    HigherLibrariesStub foundationHooks;
    std::shared_ptr<Lx::FakeLxSDK> sdk = Lx::FakeLxSDK::Install();
    std::optional<CardSounds> sounds;
    FakeCurrencies currencies;
    CountingRewardedActions rewards;
    FixtureBattleCards battleCards;

    Game::CardViewer* viewer = nullptr;
    Game::UIViewCardsScreen* screen = nullptr;
    FakeSwipeDetector* swipes = nullptr;
    Engine::Text* valueText = nullptr;
    Engine::Text* totalText = nullptr;
    Engine::Text* cardNumberCurrent = nullptr;
    Engine::Text* cardNumberTotal = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Button* sellButton = nullptr;
    Engine::Button* tryAgainButton = nullptr;
    Engine::GameObject* help = nullptr;
    Engine::GameObject* stageRoot = nullptr;
    Game::SimpleStageManager* runner = nullptr;
};

/// Six designs of the first pack tier, none owned at the start of a test.
inline const std::vector<ViewerWorld::Drawn> kSixNew{{"Embercub"}, {"Blazefang"}, {"Infernox"},
                                                     {"Ripplet"},  {"Wavecrest"}, {"Tidalord"}};

}  // namespace GameTests
