#include <optional>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "game/trade/currency/Currencies.h"
#include "game/trade/currency/Money.h"
#include "game/trade/daily/UIDailyReward.h"
#include "game/trade/skinshop/ShopManager.h"
#include "game/trade/skinshop/UIShop.h"
#include "game/trade/spin/LocalClock.h"
#include "tests/e2e/game/ShopVisit.h"

namespace {

using Game::UIShop;

// Return the name of the material the renderer of kind R below `root` at `path` draws first ("" for none).
template <class R>
std::string Worn(const Engine::GameObject* root, const char* path)
{
    const Engine::Transform* part = root != nullptr ? root->transform().Find(path) : nullptr;
    const R* renderer = part != nullptr ? part->gameObject().GetComponent<R>() : nullptr;
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    return material ? material->name : "";
}

// Return the label of the shown, pressable button that reads as a price, or none.
std::optional<App::VisibleButton> PriceButton()
{
    for (App::VisibleButton& button : App::VisibleButtons()) {
        if (std::regex_match(button.label, std::regex(App::kPriceLabel))) return button;
    }
    return std::nullopt;
}

// A later visit of a player who has traded once, collected today's daily reward and has 3,000 to spend; the overlay's
// skin-shop button is tapped once it shows.
class SkinShopFromTheOverlay : public testing::Test {
protected:
    SkinShopFromTheOverlay()
        : run(Collection(), [] {
              Engine::PlayerPrefs::SetInt("isFTUEComplete", 1);  // the skin shop opens once the first trade is done
              Engine::PlayerPrefs::SetString("money", "3000");
              const std::string now = Game::LocalClock::FormatDate(Game::LocalClock::Now());
              for (const char* key : {"firstLaunch", "lastLaunch", "lastCollectedDailyReward"})
                  Engine::PlayerPrefs::SetString(key, now);
              Engine::PlayerPrefs::SetInt("isFirstLaunch", 0);
          })
    {
    }

    static Game::CardDatabase::SavedCardList Collection()
    {
        Game::CardDatabase::SavedCardList saved;
        saved.list = {E2e::Saved("Embercub", false, false, "Starter")};
        return saved;
    }

    E2e::ShopVisit run;
};

TEST_F(SkinShopFromTheOverlay, AHandSkinBoughtAndSelectedIsWhatThePlayersHandWears)
{
    ASSERT_TRUE(run.Press("Skins")) << run.engine->Log().Dump();
    UIShop& shop = *UIShop::instance;
    ASSERT_TRUE(run.RunUntil([&] { return shop.isVisible(); }, 2));
    EXPECT_EQ(shop.currentSkin->ID, "back_basic");                      // it opens on the active card back
    EXPECT_FALSE(App::FindVisibleButton("ACTIVE").has_value());         // shown, never pressable
    EXPECT_FALSE(App::FindVisibleObject("Shelf Starter").has_value());  // the shop covers the shelves

    ASSERT_TRUE(run.TapPicture("hand_gold"));  // once the tiles are laid out, a frame after they were built
    ASSERT_EQ(shop.currentSkin->ID, "hand_gold");
    EXPECT_EQ(shop.specialAbilityDescription->text, "+10% trade income");
    const Engine::GameObject* display = Game::ShopManager::instance->currentDisplayModel.Get();
    EXPECT_EQ(Worn<Engine::SkinnedMeshRenderer>(display, "Hand"), "hand_gold");  // shown before it is owned

    ASSERT_TRUE(run.Press("2k"));
    EXPECT_EQ(Game::Currencies::money().amount(), 500);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("HAND_ActiveSkin", "hand_basic"), "hand_basic");  // bought, not worn
    ASSERT_TRUE(run.Press("SELECT"));
    EXPECT_EQ(Engine::PlayerPrefs::GetString("HAND_ActiveSkin"), "hand_gold");
    EXPECT_EQ(shop.ownedButton->gameObject().GetComponentInChildren<Engine::Text>()->text, "ACTIVE");

    ASSERT_TRUE(run.Press("Close"));
    ASSERT_TRUE(run.RunUntil([] { return App::FindVisibleObject("Shelf Starter").has_value(); }, 2));
    ASSERT_TRUE(run.Tap("Shelf Starter"));
    ASSERT_TRUE(run.RunUntil([] { return PriceButton().has_value(); }, 4));
    run.TapAt(PriceButton()->centre);
    // The booster pick's pointing hand wears the chosen skin on its finger and palm; its sleeve keeps its colour.
    ASSERT_TRUE(run.RunUntil(
        [] {
            return Worn<Engine::MeshRenderer>(Engine::GameObject::Find("BoosterPick"), "Hand/Model/Palm") ==
                   "hand_gold";
        },
        6))
        << run.engine->Log().Dump();
    const Engine::GameObject* pick = Engine::GameObject::Find("BoosterPick");
    EXPECT_EQ(Worn<Engine::MeshRenderer>(pick, "Hand/Model/Finger"), "hand_gold");
    EXPECT_NE(Worn<Engine::MeshRenderer>(pick, "Hand/Model/Sleeve"), "hand_gold");
    EXPECT_EQ(run.engine->Log().Count(Engine::LogType::Exception), 0u) << run.engine->Log().Dump();
}

TEST_F(SkinShopFromTheOverlay, TheDailySkinLeadsToTheDailyScreen)
{
    ASSERT_TRUE(run.Press("Skins")) << run.engine->Log().Dump();
    ASSERT_TRUE(run.TapPicture("hand_daily"));
    ASSERT_TRUE(run.Press("DAILY REWARD"));
    ASSERT_TRUE(
        run.RunUntil([] { return Game::UIDailyReward::instance->isVisible() && !UIShop::instance->isVisible(); }, 2));
    EXPECT_FALSE(
        Game::SkinManager::GetSkinnedObject(Game::SkinManager::Skin::SkinType::HAND)->Find("hand_daily")->isUnlocked());
}

}  // namespace
