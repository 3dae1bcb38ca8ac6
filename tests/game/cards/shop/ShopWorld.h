#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/math/Vector3.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/UIShopScreen.h"
#include "tests/game/cards/CardsWorld.h"
#include "tests/game/cards/hooks/RecordingHooks.h"
#include "tests/game/foundation/StudioFramework.h"
#include "tests/support/FakeLxSDK.h"

namespace GameTests {

/// A pack shop for one test: the studio framework (analytics recorded), the card singletons with the shipped content,
/// the scriptable publisher SDK wired to the ad rules, and recording fakes of the overlay and the currency, registered
/// as the cards' hooks. `AddShelf` and `AddShopScreen` build the scene objects as the shop scene does, small; a main
/// camera looks at the shelves along +z from z = -10.
class ShopWorld {
public:
    /// Colours the shelves are authored with.
    static constexpr Engine::Color kBG{0.2f, 0.3f, 0.4f, 1.0f};
    static constexpr Engine::Color kInner{0.5f, 0.5f, 0.6f, 1.0f};
    static constexpr Engine::Color kClickedInner{1.0f, 0.9f, 0.3f, 1.0f};

    ShopWorld();
    ShopWorld(const ShopWorld&) = delete;
    ShopWorld& operator=(const ShopWorld&) = delete;

    /// Add a shelf of `packIds` (the first is its pack) at `position`, with a 2 x 1 collider, two classic and two
    /// alternative pack models and a price label; it wakes and starts in the next frames.
    Game::ShopShelf& AddShelf(std::vector<std::string> packIds, Engine::Vector3 position = {0, 0, 0});
    /// Add the shop screen with every field set; it wakes at once.
    Game::UIShopScreen& AddShopScreen();

    /// Tap the screen point where `object` (with its collider) shows through the camera, press and release.
    void TapOn(const Engine::GameObject& object);
    /// Return the names of the analytics events sent so far.
    [[nodiscard]] std::vector<std::string> Events() const;

private:
    const std::filesystem::path shipped;  // the build's content, before the framework points elsewhere

public:
    GameTests::StudioFramework framework;
    Engine::TestEngine& engine;
    std::optional<CardsWorld> cards;
    std::shared_ptr<Lx::FakeLxSDK> sdk;
    RecordingHud hud;
    RecordingCurrencies currencies;
    RecordingCrossPromoSquare square;
};

}  // namespace GameTests
