#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/binder/UIBinderButton.h"
#include "game/cards/binder/UIBinderScreen.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/UnownedCard.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/cards/FakeCurrencies.h"
#include "tests/game/cards/hooks/RecordingHooks.h"
#include "tests/game/foundation/SceneFlowStubs.h"

namespace GameTests {

/// A swipe detector whose swipes the test raises.
class FakeSwipeDetector final : public Engine::Behaviour, public Game::ISwipeDetector {
public:
    [[nodiscard]] Game::MulticastEvent<float>& onSwipe() override { return swipes; }
    /// Raise one swipe of `amount`.
    void Swipe(float amount) { swipes.Raise(amount); }

private:
    Game::MulticastEvent<float> swipes;
};

/// The shop scene's binder for one test, over the shipped card singletons: the book of `BinderBuilder`, a small
/// binder screen (the three texts and a pagination dot built from a template, with a "Fill" child), the binder
/// button, a swipe detector, and recording stand-ins of the shop screen, the main overlay and the cross-promotion
/// square. Cards a test owns before `Create` are what the binder
/// starts with.
class BinderScene {
public:
    /// Seconds of one frame.
    static constexpr double kFrame = 0.02;

    BinderScene();

    /// Build the screen, the book and the button, and run their first frame.
    void Create();

    /// Open the book and run frames until it is up.
    void Open();
    /// Close the book and run frames until the screen's hide has ended.
    void Close();
    /// Run frames for a whole page turn.
    void FinishTurn();

    /// Return the owned view (in the look in force) of the front sheet's sleeve `index`; null when it is hidden.
    [[nodiscard]] Game::Card* OwnedView(int index) const;
    /// Return the unowned view of the front sheet's sleeve `index`; null when it is hidden.
    [[nodiscard]] Game::UnownedCard* UnownedView(int index) const;
    /// Return whether the new-card icon of sleeve `index` shows.
    [[nodiscard]] bool IconShown(int index) const;
    /// Return the pagination dot of `family`.
    [[nodiscard]] Engine::GameObject& Dot(const std::string& family) const;

    CardsWorld world;
    FakeCurrencies currencies;
    HigherLibrariesStub shop;  ///< The pack shop screen's toggles.
    RecordingHud hud;
    RecordingCrossPromoSquare square;
    Game::Binder* binder = nullptr;
    Game::UIBinderScreen* screen = nullptr;
    Game::UIBinderButton* button = nullptr;
    FakeSwipeDetector* swipes = nullptr;
    Engine::Ref<Engine::GameObject> badge;
};

}  // namespace GameTests
