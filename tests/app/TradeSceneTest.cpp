#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "app/Scenes.h"
#include "app/WindowInput.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/anim/Animator.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/FrameRenderer.h"
#include "engine/world/Camera.h"
#include "engine/world/CharacterCustomization.h"
#include "engine/world/LayerMask.h"
#include "engine/world/Screen.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/screens/UIBattleScreen.h"
#include "game/trade/screens/UIBattleWin.h"
#include "game/trade/table/CardBackFan.h"
#include "game/trade/table/CardFan.h"
#include "game/trade/table/DeskCharacter.h"
#include "game/trade/table/DraggableCard.h"
#include "game/trade/table/TradeButton.h"
#include "game/trade/table/TradeInputManager.h"
#include "game/trade/table/TradeTable.h"
#include "game/trade/tutorial/FTUEManager.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Engine::GameObject;
using Slot = Engine::CharacterCustomization::Slot;
using Strings = std::vector<std::string>;

constexpr const char* kHandCard = "HandCard(Clone)";

// The trade scene over the card singletons, for a round whose pack the player owns already (so the whole pack is
// the hand); the trade scene is built outside a frame, its objects as authored until the first step.
class TradeSceneTest : public testing::Test {
protected:
    explicit TradeSceneTest(bool firstTrade = false)
    {
        cards.Build();
        for (const char* name : {"Embercub", "Ripplet", "Sproutling", "Sparkit"}) {
            cards.Own(name, false, false);
            cards.Database().recentPack.list.push_back({name, cards.Instance("Starter", false, false, 1)});
        }
        Game::CardGameManager::selectedPacket() = cards.Pack("Starter");
        Game::FTUEManager::SetFTUEComplete(!firstTrade);
        App::BuildTradeScene();
    }

    template <class T>
    static T& Only()
    {
        const std::vector<T*> found = Engine::FindObjectsOfType<T>(true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }

    // Run frames until `done` holds, at most `seconds`.
    bool Until(const std::function<bool()>& done, double seconds) { return cards.engine.RunUntil(done, seconds); }

    // Drag a finger from `from` up by `up` of the screen's height over twelve frames, as a player does.
    void DragUp(Engine::Vector2 from, float up)
    {
        const float by = up * static_cast<float>(Engine::Screen::height());
        App::DragInjected(App::FingerPhase::Down, from);
        cards.engine.Step();
        for (int i = 1; i <= 12; ++i) {
            App::DragInjected(App::FingerPhase::Move, {from.x, from.y + by * static_cast<float>(i) / 12.0f});
            cards.engine.Step();
        }
        App::DragInjected(App::FingerPhase::Up, {from.x, from.y + by});
        cards.engine.Step();
    }

    // Tap the table's button reading `label` where the player sees it; return whether it was on screen.
    bool TapLabel(const std::string& label)
    {
        const std::optional<Engine::Vector2> at = App::FindVisibleLabel(label);
        if (!at) return false;
        App::TapInjected(*at);
        cards.engine.StepFrames(2);
        return true;
    }

    GameTests::CardsWorld cards;
};

TEST_F(TradeSceneTest, TheTableHoldsWhatTheBattleDrives)
{
    auto& battle = Only<Game::TradingGame>();
    auto& table = Only<Game::TradeTable>();
    EXPECT_EQ(battle.table.Get(), &table);
    EXPECT_NE(battle.overlay.Get(), nullptr);
    EXPECT_EQ(table.fan.Get(), Engine::GameObject::Find("CardFan")->GetComponent<Game::CardFan>());
    EXPECT_EQ(table.enemyCardFan.Get(), &Only<Game::CardBackFan>());
    EXPECT_EQ(table.enemyCardParent->gameObject().name, "EnemyCardParent");
    ASSERT_EQ(table.enemyCardDropPoints.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(table.enemyCardDropPoints[i]->gameObject().name, "DropPoint" + std::to_string(i));
    for (const auto* pose : {&table.playerHandPos, &table.playerAcceptHandPos, &table.playerRequestHandPos,
                             &table.playerClearHandPos, &table.enemyHandPos, &table.enemyAcceptHandPos,
                             &table.enemyRequestHandPos, &table.enemyClearHandPos, &table.zoomPosition})
        EXPECT_TRUE(bool(*pose));
    EXPECT_TRUE(table.playerHandAnim->HasState(0, Game::TradeTable::kSlamState));
    EXPECT_TRUE(table.enemyHandAnim->HasState(0, Game::TradeTable::kSlamState));
    EXPECT_FALSE(table.zoomUnderlay->activeSelf());
    EXPECT_TRUE(table.fan->cardTemplate && table.fan->cardTemplateAlt && table.fan->dummyCard);
    EXPECT_TRUE(table.cardTemplate && table.cardTemplateAlt);
    (void)Only<Game::TradeInputManager>();

    // The card camera draws the cards over the table; the main camera neither draws nor taps the clicker surface.
    const GameObject* eye = Engine::GameObject::Find("Main Camera");
    ASSERT_NE(eye, nullptr);
    const Engine::Camera& camera = *eye->GetComponent<Engine::Camera>();
    EXPECT_TRUE(eye->CompareTag("MainCamera"));
    EXPECT_EQ(table.cardCamera->transform().parent(), &camera.transform());
    const GameObject* found = Engine::GameObject::Find("CardClicker");
    ASSERT_NE(found, nullptr);
    const GameObject& clicker = *found;
    EXPECT_EQ(Engine::LayerMask::LayerToName(clicker.layer), Game::DraggableCard::kClickerLayerName);
    EXPECT_FALSE(Engine::LayerMask(camera.cullingMask).Contains(clicker.layer));
    EXPECT_NE(clicker.GetComponent<Engine::BoxCollider>(), nullptr);
}

TEST_F(TradeSceneTest, ThreeTaggedButtonsReadAcceptRequestAndClear)
{
    Strings labels;
    for (const GameObject* button : Engine::GameObject::FindGameObjectsWithTag(Game::TradeButton::kTag)) {
        EXPECT_NE(button->GetComponent<Engine::BoxCollider>(), nullptr);
        EXPECT_NE(button->GetComponent<Game::TradeButton>(), nullptr);
        EXPECT_EQ(button->GetComponent<Game::TradeButton>()->onClick.GetPersistentEventCount(), 1);
        labels.push_back(button->GetComponentInChildren<Engine::Text>()->text);
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (Strings{"ACCEPT", "CLEAR", "REQUEST"}));
}

TEST_F(TradeSceneTest, TheDealerIsDressedFromItsPresets)
{
    auto& desk = Only<Game::DeskCharacter>();
    EXPECT_EQ(desk.seed, -1);
    const Engine::CharacterCustomization& figure = *desk.character;
    const std::vector<std::pair<Slot, int>> counts{{Slot::Accessory, 3}, {Slot::Beard, 2}, {Slot::Hair, 4},
                                                   {Slot::Hat, 3},       {Slot::Shoes, 2}, {Slot::Shirt, 4},
                                                   {Slot::Trousers, 3}};
    for (auto [slot, count] : counts)
        EXPECT_EQ(figure.PresetCount(slot), count) << static_cast<int>(slot);
    cards.engine.Step();
    EXPECT_EQ(figure.look(), desk.characterSetup);  // the rolled look is worn
}

// What a player sees once the battle has dealt: the hand face up low on the screen, the dealer's backs above the
// middle, and the dealer's first card on the table.
TEST_F(TradeSceneTest, TheHandsAreDealtFaceUpBelowAndFaceDownAbove)
{
    auto& battle = Only<Game::TradingGame>();
    auto& table = Only<Game::TradeTable>();
    cards.engine.Step();  // the battle starts
    ASSERT_TRUE(Until([&] { return battle.gameState == Game::TradingGame::GameState::PLAYER_TURN; }, 5));
    ASSERT_EQ(battle.playerCards.size(), 4u);
    ASSERT_TRUE(Until([&] { return !table.fan->isGeneratingCards; }, 2));
    const Engine::Camera& camera = *Engine::Camera::main();
    const float height = static_cast<float>(Engine::Screen::height());
    ASSERT_EQ(table.fan->list.size(), battle.playerCards.size());
    for (std::size_t i = 0; i < table.fan->list.size(); ++i) {
        const GameObject& view = *table.fan->list[i];
        EXPECT_EQ(view.GetComponent<Game::Card>()->instance, battle.playerCards[i].cardInstanceData);
        const Engine::Vector3 seen = camera.WorldToScreenPoint(view.transform().position());
        EXPECT_LT(seen.y, 0.4f * height);
        // Its face (the -z side) looks at the camera.
        const Engine::Vector3 toCamera = (camera.transform().position() - view.transform().position()).normalized();
        EXPECT_LT(Engine::Vector3::Dot(view.transform().forward(), toCamera), -0.9f);
    }
    EXPECT_TRUE(App::FindVisibleObject(kHandCard).has_value());
    ASSERT_EQ(table.enemyCardFan->list.size(), battle.enemyCards.size());
    for (const auto& back : table.enemyCardFan->list)
        EXPECT_GT(camera.WorldToScreenPoint(back->transform().position()).y, 0.55f * height);
    ASSERT_EQ(battle.enemyOfferedCardObjects.size(), 1u);
    cards.engine.StepFrames(120);  // it has fallen
    const GameObject& offered = *battle.enemyOfferedCardObjects[0];
    EXPECT_NEAR(offered.transform().position().y, 0, 0.02f);  // on the cloth
    const Engine::Vector3 onScreen = camera.WorldToScreenPoint(offered.transform().position());
    EXPECT_GT(onScreen.y, 0.45f * height);
    EXPECT_EQ(cards.engine.Log().Count(Engine::LogType::Error), 0u) << cards.engine.Log().Dump();
}

// The first trade, with one card of the round new to the collection: it stays out of the trade and is shown on the
// win screen.
class FirstTradeSceneTest : public TradeSceneTest {
protected:
    FirstTradeSceneTest() : TradeSceneTest(true)
    {
        const auto instance = cards.Instance("Starter", false, false, 1);
        cards.Database().recentPack.list.push_back({"Blazefang", instance});
        cards.Database().newCardsThisRound.list.push_back({"Blazefang", instance});
    }

    // Return the share of light card-face pixels in the band of the screen from `fromTop` to `toTop` (fractions of
    // its height from the top), drawn offscreen at a fifth of the screen's size.
    static double LightShare(float fromTop, float toTop)
    {
        const int width = Engine::Screen::width() / 5;
        const int height = Engine::Screen::height() / 5;
        if (!Engine::FrameRenderer::EnableOffscreen(width, height)) return -1;
        Engine::FrameRenderer::RenderFrame();
        int light = 0;
        int samples = 0;
        for (int y = static_cast<int>(height * (1 - toTop)); y < static_cast<int>(height * (1 - fromTop)); ++y) {
            for (int x = 0; x < width; ++x) {
                const std::optional<Engine::Color32> pixel = Engine::FrameRenderer::ReadPixel(x, y);
                ++samples;
                light += pixel && pixel->r > 215 && pixel->g > 210 && pixel->b > 190 ? 1 : 0;
            }
        }
        Engine::FrameRenderer::Disable();
        return samples > 0 ? static_cast<double>(light) / samples : 0;
    }
};

// The first trade played on the table as a player does: a card dragged up onto the cloth, then the words on the
// buttons tapped as the prompts ask; the win screen comes.
TEST_F(FirstTradeSceneTest, TheButtonsAndTheDragPlayTheFirstTrade)
{
    auto& battle = Only<Game::TradingGame>();
    auto& screen = Only<Game::UIBattleScreen>();
    ASSERT_TRUE(Until([&] { return screen.addCardFTUE->activeSelf(); }, 4));
    const std::optional<Engine::Vector2> card = App::FindVisibleObject(kHandCard);
    ASSERT_TRUE(card.has_value());
    DragUp(*card, 0.3f);
    ASSERT_EQ(battle.playerOfferedCards.size(), 1u);
    const GameObject& dropped = *battle.playerOfferedCardObjects[0];
    ASSERT_TRUE(Until([&] { return screen.requestCardFTUE->activeSelf(); }, 4));
    EXPECT_NEAR(dropped.transform().position().y, 0, 0.02f);  // it lies on the cloth
    ASSERT_EQ(battle.enemyOfferedCards.size(), 1u);

    ASSERT_TRUE(TapLabel("REQUEST"));
    ASSERT_TRUE(Until([&] { return screen.acceptOfferFTUE->activeSelf(); }, 5));
    EXPECT_EQ(battle.enemyOfferedCards.size(), 2u);
    ASSERT_TRUE(TapLabel("ACCEPT"));
    ASSERT_TRUE(Until([] { return !Game::TradingGame::isActive(); }, 5));
    EXPECT_TRUE(Only<Game::UIBattleWin>().panel->activeInHierarchy());
    EXPECT_TRUE(Until([] { return App::FindVisibleButton("Collect").has_value(); }, 2));

    // The round's new cards (the kept one and what the dealer gave that was new) lie face up over the win screen,
    // between the haul and the count of cards.
    const Game::CardFan& won = *Engine::GameObject::Find("WinCardFan")->GetComponent<Game::CardFan>();
    ASSERT_TRUE(Until([&] { return !won.list.empty() && !won.isGeneratingCards; }, 2));
    Strings shown;
    for (const auto& view : won.list)
        shown.push_back(view->GetComponent<Game::Card>()->metaData->name);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Blazefang"), shown.end()) << testing::PrintToString(shown);
    EXPECT_GT(LightShare(0.3f, 0.6f), 0.03);
    EXPECT_EQ(cards.engine.Log().Count(Engine::LogType::Error), 0u) << cards.engine.Log().Dump();
}

}  // namespace
