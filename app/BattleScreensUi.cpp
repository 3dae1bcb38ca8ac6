#include "app/BattleScreensUi.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Sprite.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

constexpr int kOverlaySortingOrder = 10;  // over the table, under the shared loading overlay
constexpr int kWinSortingOrder = 20;
constexpr int kLoseSortingOrder = 21;
constexpr Engine::Color kDim{0.03f, 0.04f, 0.08f, 0.6f};  // the win screen leaves the card fan in view
constexpr Engine::Color kBox{0.14f, 0.16f, 0.26f, 0.95f};
constexpr Engine::Color kBanner{0.1f, 0.12f, 0.2f, 0.9f};
constexpr Engine::Color kBubble{0.97f, 0.96f, 0.92f, 1.0f};
constexpr Engine::Color kInk{0.12f, 0.12f, 0.16f, 1.0f};
constexpr Engine::Color kGain{0.22f, 0.62f, 0.3f, 1.0f};
constexpr Engine::Color kLoss{0.72f, 0.22f, 0.2f, 1.0f};
constexpr Engine::Color kZoneLow{0.35f, 0.38f, 0.5f, 1.0f};
constexpr Engine::Color kZoneMid{0.25f, 0.5f, 0.75f, 1.0f};
constexpr Engine::Color kZoneHigh{0.95f, 0.6f, 0.15f, 1.0f};

// The opponent's displeasure, stage by stage: the face in the bubble and what the dealer says.
struct StageContent {
    const char* emoji;
    std::array<const char*, 2> messages;
};
constexpr std::array<StageContent, 3> kStages{{
    {"emoji_hmm", {"Hmm, that's a lot to ask.", "You want even more?"}},
    {"emoji_annoyed", {"You're pushing it!", "Don't get greedy."}},
    {"emoji_angry", {"Forget it, I'm out!", "No deal!"}},
}};

// The timer bar's zones, left to right, in pixels of the pointer's x: the middle pays most.
struct Zone {
    float from;
    float to;
    const char* label;
    Engine::Color color;
};
constexpr std::array<Zone, 5> kZones{{
    {0, 160, "x2", kZoneLow},
    {160, 340, "x3", kZoneMid},
    {340, 460, "x5", kZoneHigh},
    {460, 640, "x3", kZoneMid},
    {640, 800, "x2", kZoneLow},
}};
constexpr float kBarHeight = 90;

// A plain part of a screen: a rectangle with no graphic.
Engine::GameObject& AddPart(Engine::GameObject& parent, std::string name)
{
    Engine::GameObject& part = Engine::CreateObject(std::move(name));
    Engine::RectTransform::Require(part).SetParent(&parent.transform(), false);
    return part;
}

// A box of `color` holding one line of text; it takes no presses.
Engine::Image& AddBanner(Engine::GameObject& parent, std::string name, std::string text, Engine::Vector2 size,
                         Engine::Vector2 offset)
{
    Engine::Image& banner = Engine::UiKit::AddImage(parent, std::move(name), kBanner);
    banner.raycastTarget = false;
    Engine::UiKit::Place(banner, Anchor::MiddleCenter, size, offset);
    SceneUi::AddText(banner.gameObject(), "Text", std::move(text), 48, SceneUi::kLight, Anchor::StretchAll, {-40, 0});
    return banner;
}

// A hidden prompt of the first trade.
Engine::GameObject& AddPrompt(Engine::GameObject& parent, std::string name, std::string text)
{
    Engine::GameObject& prompt = AddBanner(parent, std::move(name), std::move(text), {980, 170}, {0, 150}).gameObject();
    prompt.SetActive(false);
    return prompt;
}

// The gauge: a dial (the gain on the left, the loss on the right), the arrow on its pivot at the dial's foot, and
// the value counter beneath. The needle leans so that the arrow's middle angle, 299.5 degrees, points up.
void AddGauge(Game::UIBattleScreen& screen, Engine::GameObject& panel)
{
    Engine::Image& dial = Engine::UiKit::AddImage(panel, "Gauge", kBox);
    dial.raycastTarget = false;
    Engine::UiKit::Place(dial, Anchor::TopLeft, {460, 240}, {40, -120});
    Engine::GameObject& face = dial.gameObject();
    for (const auto& [name, color, anchor] :
         {std::tuple{"Gain", kGain, Anchor::BottomLeft}, std::tuple{"Loss", kLoss, Anchor::BottomRight}}) {
        Engine::Image& half = Engine::UiKit::AddImage(face, name, color);
        half.raycastTarget = false;
        Engine::UiKit::Place(half, anchor, {200, 180}, {anchor == Anchor::BottomLeft ? 20.0f : -20.0f, 20});
    }
    Engine::GameObject& arrow = AddPart(face, "Arrow");
    Engine::UiKit::Place(arrow, Anchor::BottomCenter, {0, 0}, {0, 20});
    arrow.transform().SetLocalEulerAngles({0, 0, Game::UIBattleScreen::ArrowAngle(Game::UIBattleScreen::kMiddleIndex)});
    screen.tradeArrow = arrow.transform();
    Engine::Image& needle = Engine::UiKit::AddImage(arrow, "Needle", SceneUi::kLight);
    needle.raycastTarget = false;
    Engine::RectTransform& shaft = Engine::UiKit::Place(needle.gameObject(), Anchor::MiddleCenter, {14, 190});
    shaft.SetPivot({0.5f, 0.0f});
    shaft.SetAnchoredPosition({0, 0});
    shaft.SetLocalEulerAngles({0, 0, 360.0f - Game::UIBattleScreen::ArrowAngle(Game::UIBattleScreen::kMiddleIndex)});

    Engine::GameObject& counter = AddPart(panel, "ValueCounter");
    Engine::UiKit::Place(counter, Anchor::TopLeft, {460, 90}, {40, -370});
    screen.valueCounterObject = counter;
    screen.valueDifferenceText = SceneUi::AddText(counter, "Value", Game::UIBattleScreen::ValueDifferenceText(0), 64,
                                                  SceneUi::kGold, Anchor::StretchAll, {0, 0});
    screen.valueDifferenceText->raycastTarget = false;
}

// The dealer's speech bubble: hidden until the first displeasure, then shown again at each.
void AddBubble(Game::UIBattleScreen& screen, Engine::GameObject& panel)
{
    Engine::Image& bubble = Engine::UiKit::AddImage(panel, "Bubble", kBubble);
    bubble.raycastTarget = false;
    Engine::UiKit::Place(bubble, Anchor::TopRight, {500, 200}, {-40, -140});
    Engine::Image& emoji = Engine::UiKit::AddImage(bubble.gameObject(), "Emoji", SceneUi::kGold);
    emoji.raycastTarget = false;
    emoji.preserveAspect = true;
    Engine::UiKit::Place(emoji, Anchor::MiddleLeft, {140, 140}, {24, 0});
    screen.opponentReactionImage = emoji;
    screen.opponentReactionMessage =
        SceneUi::AddText(bubble.gameObject(), "Message", "", 38, kInk, Anchor::MiddleLeft, {310, 170}, {176, 0});
    screen.opponentReactionMessage->raycastTarget = false;
    for (const StageContent& stage : kStages) {
        screen.displeasureStages.push_back(
            {Engine::Resources::Load<Engine::Sprite>(std::string("Game/Sprites/") + stage.emoji),
             {stage.messages[0], stage.messages[1]}});
    }
    bubble.gameObject().SetActive(false);
}

Game::UIBattleScreen& AddOverlay(Game::TradingGame& battle)
{
    Engine::GameObject& root = SceneUi::CreateCanvas("UIBattleScreen", kOverlaySortingOrder).gameObject();
    Engine::GameObject& panel = AddPart(root, "Panel");
    Engine::UiKit::Stretch(panel);
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIBattleScreen>(root, "UIBattleScreen", panel);
    screen.startHidden = false;  // it is the battle's overlay from the start
    AddGauge(screen, panel);
    AddBubble(screen, panel);
    screen.introFTUE = AddPrompt(panel, "IntroFTUE", "Your first trade! Swap cards with the dealer.");
    screen.addCardFTUE = AddPrompt(panel, "AddCardFTUE", "Drag a card onto the table");
    screen.requestCardFTUE = AddPrompt(panel, "RequestCardFTUE", "Tap REQUEST to ask for more");
    screen.acceptOfferFTUE = AddPrompt(panel, "AcceptOfferFTUE", "Good deal! Tap ACCEPT");
    Engine::GameObject& noCards = AddBanner(panel, "NoCardsLeft", "No cards left!", {620, 130}, {0, 330}).gameObject();
    noCards.SetActive(false);
    screen.noCardsLeftUI = noCards;
    Engine::Text& hint = SceneUi::AddText(panel, "PlayCard", "Release to play", 60, SceneUi::kGold,
                                          Anchor::MiddleCenter, {800, 110}, {0, 60});
    hint.raycastTarget = false;
    screen.playCard = hint.gameObject();
    screen.skipButton = SceneUi::AddButton(panel, "Skip", "Skip", Anchor::BottomRight, {240, 110}, {-40, 40}, battle,
                                           [target = &battle] { target->SkipTrade(); });
    battle.overlay = screen;
    return screen;
}

// A box of the win screen's top: a caption over a value.
Engine::Text& AddInfoBox(Engine::GameObject& panel, std::string name, const char* caption, Engine::Vector2 offset,
                         Engine::Ref<Engine::GameObject>& box)
{
    Engine::Image& frame = Engine::UiKit::AddImage(panel, std::move(name), kBox);
    frame.raycastTarget = false;
    Engine::UiKit::Place(frame, Anchor::TopCenter, {760, 200}, offset);
    box = frame.gameObject();
    if (caption[0] != '\0') {
        SceneUi::AddText(frame.gameObject(), "Caption", caption, 40, SceneUi::kLight, Anchor::TopCenter, {700, 60},
                         {0, -14})
            .raycastTarget = false;
    }
    Engine::Text& value = SceneUi::AddText(frame.gameObject(), "Value", "", 88, SceneUi::kGold, Anchor::BottomCenter,
                                           {720, 120}, {0, 10});
    value.raycastTarget = false;
    return value;
}

// A multiplied collect: a caption over the amount it pays.
Engine::Button& AddMultipliedCollect(Engine::GameObject& panel, std::string name, const char* caption,
                                     Game::UIBattleWin& screen, Engine::Ref<Engine::Text>& amount)
{
    Engine::Button& button = Engine::UiKit::AddButton(panel, std::move(name));
    Engine::UiKit::Place(button, Anchor::BottomCenter, {620, 150}, {0, 290});
    button.gameObject().GetComponent<Engine::Image>()->color = SceneUi::kGold;
    SceneUi::AddText(button.gameObject(), "Caption", caption, 36, kInk, Anchor::TopCenter, {600, 50}, {0, -10})
        .raycastTarget = false;
    amount = SceneUi::AddText(button.gameObject(), "Amount", "", 64, kInk, Anchor::BottomCenter, {600, 90}, {0, 8});
    amount->raycastTarget = false;
    button.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                         [target = &screen] { target->OnClickCollectX3(); });
    return button;
}

// The timer bar: its zones, labelled, and the pointer, whose anchored x runs from 20 to 780 px.
void AddTimerBar(Game::UIBattleWin& screen, Engine::GameObject& panel)
{
    Engine::Image& bar = Engine::UiKit::AddImage(panel, "TimerBar", kBox);
    bar.raycastTarget = false;
    Engine::UiKit::Place(bar, Anchor::BottomCenter, {Game::UIBattleWin::kBarWidth, kBarHeight}, {0, 480});
    for (const Zone& zone : kZones) {
        Engine::Image& part = Engine::UiKit::AddImage(bar.gameObject(), std::string("Zone") + zone.label, zone.color);
        part.raycastTarget = false;
        Engine::UiKit::Place(part, Anchor::MiddleLeft, {zone.to - zone.from, kBarHeight}, {zone.from, 0});
        SceneUi::AddText(part.gameObject(), "Label", zone.label, 40, kInk, Anchor::StretchAll, {0, 0}).raycastTarget =
            false;
    }
    Engine::Image& pointer = Engine::UiKit::AddImage(bar.gameObject(), "Pointer", SceneUi::kLight);
    pointer.raycastTarget = false;
    Engine::RectTransform& needle =
        Engine::UiKit::Place(pointer.gameObject(), Anchor::MiddleLeft, {16, kBarHeight + 40});
    needle.SetPivot({0.5f, 0.5f});
    needle.SetAnchoredPosition({Game::UIBattleWin::kPointerMinX, 0});
    screen.timerCollectBar = bar.gameObject();
    screen.timerCollectPointer = needle;
}

Game::UIBattleWin& AddWin()
{
    Engine::GameObject& root = SceneUi::CreateCanvas("UIBattleWin", kWinSortingOrder).gameObject();
    Engine::Image& dim = SceneUi::AddBackdrop(root, kDim);
    dim.gameObject().name = "Panel";
    Engine::GameObject& panel = dim.gameObject();
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIBattleWin>(root, "UIBattleWin", panel);
    SceneUi::AddText(panel, "Title", "TRADE COMPLETE!", 80, SceneUi::kGold, Anchor::TopCenter, {1000, 130}, {0, -90})
        .raycastTarget = false;
    screen.moneyAmount = AddInfoBox(panel, "SimpleInfoBox", "HAUL", {0, -240}, screen.simpleInfoBox);
    screen.valueDifferentialLabel = AddInfoBox(panel, "AltInfoBox", "", {0, -240}, screen.altInfoBox);
    screen.valueDifferentialLabel->fontSize = 64;
    Engine::Ref<Engine::GameObject> cardsBox;
    screen.newCardsAmount = AddInfoBox(panel, "NewCards", "CARDS", {0, -460}, cardsBox);
    screen.collectButton = SceneUi::AddButton(panel, "Collect", "Collect", Anchor::BottomCenter, {520, 130}, {0, 110},
                                              screen, [target = &screen] { target->OnClickCollect(); });
    screen.collectButtonX3 =
        AddMultipliedCollect(panel, "CollectX3", "WATCH AD  x3", screen, screen.collectButtonX3Text);
    screen.timerCollectButton = AddMultipliedCollect(panel, "TimerCollect", "WATCH AD, STOP THE POINTER", screen,
                                                     screen.timerCollectButtonText);
    AddTimerBar(screen, panel);
    screen.timerDuration = 1;
    return screen;
}

Game::UIBattleLose& AddLose()
{
    Engine::GameObject& root = SceneUi::CreateCanvas("UIBattleLose", kLoseSortingOrder).gameObject();
    Engine::Image& backdrop = SceneUi::AddBackdrop(root, SceneUi::kShade);
    backdrop.gameObject().name = "Panel";
    Engine::GameObject& panel = backdrop.gameObject();
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIBattleLose>(root, "UIBattleLose", panel);
    SceneUi::AddText(panel, "Title", "No deal this time", 80, SceneUi::kLight, Anchor::MiddleCenter, {1000, 160},
                     {0, 200})
        .raycastTarget = false;
    SceneUi::AddButton(panel, "Continue", "Continue", Anchor::BottomCenter, {520, 130}, {0, 200}, screen,
                       [target = &screen] { target->OnClickContinue(); });
    return screen;
}

}  // namespace

BattleScreens AddBattleScreens(Game::TradingGame& battle)
{
    Game::UIBattleScreen& overlay = AddOverlay(battle);
    Game::UIBattleWin& win = AddWin();
    Game::UIBattleLose& lose = AddLose();
    return {overlay, win, lose};
}

}  // namespace App
