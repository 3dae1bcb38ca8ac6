#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/trade/skinshop/ShopManager.h"
#include "game/trade/skinshop/UIShop.h"
#include "tests/game/trade/TradeParameters.h"
#include "tests/game/trade/skins/SkinWorld.h"
#include "tests/support/FakeLxSDK.h"
#include "tests/support/TestEngine.h"

namespace GameTests {

/// The skin shop for one test, built as the shop scene builds it, small: the skins of `SkinWorld` (with "hand_robot"
/// an ADS skin of value 5), the shipped remote parameters, the scriptable publisher SDK wired to the ad rules (a
/// rewarded video ready and watched to the end), the `ShopManager` with a HAND and a CARD set whose display model
/// holds a HAND model and a CARD model, and the screen with its buttons, tabs, tile rows, counter and description
/// box. The constructor runs the frame in which everything wakes and starts; the screen's panel is active, so its
/// buttons take presses, though `Show` has not run.
class SkinShopWorld {
public:
    using Skin = Game::SkinManager::Skin;
    using SkinType = Skin::SkinType;

    /// Which of the four action buttons shows.
    enum class Action { None, Buy, Ad, Owned, Daily };

    explicit SkinShopWorld(Engine::TestEngine& engine);

    /// Show `id` as the shop does for a tile of its set (`SetShopSet`).
    void ShowSkin(const std::string& id);
    /// Return the one action button that shows (None when none does; a failure when more than one does).
    [[nodiscard]] Action Shown() const;
    /// Return the button of `action`.
    [[nodiscard]] Engine::Button& ButtonOf(Action action) const;
    /// Return the label of `action`'s button.
    [[nodiscard]] std::string Label(Action action) const;
    /// Return the names of the live tiles under the content area of `type`, the template left out.
    [[nodiscard]] std::vector<std::string> Tiles(SkinType type) const;
    /// Return the display model's HAND or CARD part.
    [[nodiscard]] Engine::GameObject* DisplayPart(const char* name) const;

    Engine::TestEngine& engine;
    std::shared_ptr<Lx::FakeLxSDK> sdk;
    TradeParameters parameters;
    SkinWorld skins;
    Engine::GameObject& displayPlace;  ///< `DisplayModelPos`.
    Game::ShopManager& manager;
    Game::UIShop& shop;
};

}  // namespace GameTests
