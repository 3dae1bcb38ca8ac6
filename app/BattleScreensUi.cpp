#include "app/BattleScreensUi.h"

#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderMode.h"
#include "engine/ui/TextAnchor.h"
#include "engine/world/Camera.h"
#include "engine/world/CameraClearFlags.h"
#include "engine/world/Sprite.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

// Among the screens' camera's canvases; the shared loading overlay is an overlay canvas, so it stays above them.
constexpr int kOverlaySortingOrder = 10;
constexpr int kWinSortingOrder = 20;
constexpr int kLoseSortingOrder = 21;
constexpr float kPlaneDistance = 10;  // from the screens' camera to their canvases, inside its clip planes
constexpr Engine::Color kDim{0.03f, 0.04f, 0.08f, 0.85f};  // the table recedes; the fan's cards draw over it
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

// The camera of the battle's screens: it clears depth and draws no world layer, only the canvases bound to it.
Engine::Camera& AddScreensCamera()
{
    Engine::GameObject& object = Engine::CreateObject("BattleUICamera");
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.depth = kBattleScreensCameraDepth;
    camera.clearFlags = Engine::CameraClearFlags::Depth;
    camera.cullingMask = 0;
    return camera;
}

// The root of one screen: a canvas drawn by the screens' camera, scaled as the program's screens are.
Engine::GameObject& AddScreenCanvas(std::string name, int sortingOrder, Engine::Camera& camera)
{
    Engine::Canvas& canvas = SceneUi::CreateCanvas(std::move(name), sortingOrder);
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    canvas.planeDistance = kPlaneDistance;
    canvas.Drive();
    return canvas.gameObject();
}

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

Game::UIBattleScreen& AddOverlay(Game::TradingGame& battle, Engine::Camera& camera)
{
    Engine::GameObject& root = AddScreenCanvas("UIBattleScreen", kOverlaySortingOrder, camera);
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
                                          Anchor::MiddleCenter, {800, 110}, {0, -120});
    hint.raycastTarget = false;
    screen.playCard = hint.gameObject();
    // The battle of the moment ends: the button stays as the win screen covers it, and a late press is refused.
    screen.skipButton =
        SceneUi::AddButton(panel, "Skip", "Skip", Anchor::BottomRight, {240, 110}, {-40, 40}, screen, [] {
            if (Game::TradingGame* running = Game::TradingGame::instance.Get()) running->SkipTrade();
        });
    battle.overlay = screen;
    return screen;
}

// A box of the win screen: a caption over a value, or the value alone.
Engine::Text& AddInfoBox(Engine::GameObject& panel, std::string name, const char* caption, Anchor anchor,
                         Engine::Vector2 offset, Engine::Ref<Engine::GameObject>& box)
{
    Engine::Image& frame = Engine::UiKit::AddImage(panel, std::move(name), kBox);
    frame.raycastTarget = false;
    Engine::UiKit::Place(frame, anchor, {760, 190}, offset);
    box = frame.gameObject();
    if (caption[0] != '\0') {
        SceneUi::AddText(frame.gameObject(), "Caption", caption, 40, SceneUi::kLight, Anchor::TopCenter, {700, 60},
                         {0, -12})
            .raycastTarget = false;
    }
    Engine::Text& value = SceneUi::AddText(frame.gameObject(), "Value", "", 88, SceneUi::kGold,
                                           caption[0] != '\0' ? Anchor::BottomCenter : Anchor::MiddleCenter, {720, 120},
                                           {0, caption[0] != '\0' ? 8.0f : 0.0f});
    value.raycastTarget = false;
    return value;
}

// The line with the number of cards the player ends with or got new: a caption on the left, the count on the right.
Engine::Text& AddCardsLine(Engine::GameObject& panel)
{
    Engine::Image& line = Engine::UiKit::AddImage(panel, "NewCards", kBox);
    line.raycastTarget = false;
    Engine::UiKit::Place(line, Anchor::BottomCenter, {760, 100}, {0, 600});
    Engine::Text& caption = SceneUi::AddText(line.gameObject(), "Caption", "CARDS", 44, SceneUi::kLight,
                                             Anchor::MiddleLeft, {400, 90}, {30, 0});
    caption.raycastTarget = false;
    caption.alignment = Engine::TextAnchor::MiddleLeft;
    Engine::Text& count =
        SceneUi::AddText(line.gameObject(), "Value", "", 64, SceneUi::kGold, Anchor::MiddleRight, {300, 90}, {-30, 0});
    count.raycastTarget = false;
    count.alignment = Engine::TextAnchor::MiddleRight;
    return count;
}

// A multiplied collect: a caption over the amount it pays.
Engine::Button& AddMultipliedCollect(Engine::GameObject& panel, std::string name, const char* caption,
                                     Game::UIBattleWin& screen, Engine::Ref<Engine::Text>& amount)
{
    Engine::Button& button = Engine::UiKit::AddButton(panel, std::move(name));
    Engine::UiKit::Place(button, Anchor::BottomCenter, {620, 150}, {0, 280});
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
    Engine::UiKit::Place(bar, Anchor::BottomCenter, {Game::UIBattleWin::kBarWidth, kBarHeight}, {0, 470});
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

Game::UIBattleWin& AddWin(Engine::Camera& camera, Game::HookRef<Game::ICardFan> fan)
{
    Engine::GameObject& root = AddScreenCanvas("UIBattleWin", kWinSortingOrder, camera);
    Engine::Image& dim = SceneUi::AddBackdrop(root, kDim);
    dim.gameObject().name = "Panel";
    Engine::GameObject& panel = dim.gameObject();
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIBattleWin>(root, "UIBattleWin", panel);
    // From the top: the title and the haul; from the bottom: the collects, the timer bar, the count of cards and
    // the alternative layout's line. The band between stays clear for the fan, which sits higher in the
    // alternative layout (in two rows), where the haul box is hidden.
    SceneUi::AddText(panel, "Title", "TRADE COMPLETE!", 80, SceneUi::kGold, Anchor::TopCenter, {1000, 120}, {0, -40})
        .raycastTarget = false;
    screen.moneyAmount = AddInfoBox(panel, "SimpleInfoBox", "HAUL", Anchor::TopCenter, {0, -190}, screen.simpleInfoBox);
    screen.valueDifferentialLabel =
        AddInfoBox(panel, "AltInfoBox", "", Anchor::BottomCenter, {0, 730}, screen.altInfoBox);
    screen.valueDifferentialLabel->fontSize = 64;
    screen.altInfoBox->SetActive(false);
    screen.newCardsAmount = AddCardsLine(panel);
    screen.newCardsFan = std::move(fan);
    screen.collectButton =
        SceneUi::AddActionButton(panel, "Collect", "Collect", Anchor::BottomCenter, {520, 140}, {0, 110},
                                 SceneUi::kAction, screen, [target = &screen] { target->OnClickCollect(); });
    screen.collectButtonX3 =
        AddMultipliedCollect(panel, "CollectX3", "WATCH AD  x3", screen, screen.collectButtonX3Text);
    screen.timerCollectButton = AddMultipliedCollect(panel, "TimerCollect", "WATCH AD, STOP THE POINTER", screen,
                                                     screen.timerCollectButtonText);
    AddTimerBar(screen, panel);
    screen.timerDuration = 1;
    // The collects come alive with the card fan, a moment after the screen shows, so the haul is seen first.
    for (Engine::Button* button : {&*screen.collectButton, &*screen.collectButtonX3, &*screen.timerCollectButton})
        button->interactable = false;
    return screen;
}

Game::UIBattleLose& AddLose(Engine::Camera& camera)
{
    Engine::GameObject& root = AddScreenCanvas("UIBattleLose", kLoseSortingOrder, camera);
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

BattleScreens AddBattleScreens(Game::TradingGame& battle, Game::HookRef<Game::ICardFan> winFan)
{
    Engine::Camera& camera = AddScreensCamera();
    Game::UIBattleScreen& overlay = AddOverlay(battle, camera);
    Game::UIBattleWin& win = AddWin(camera, std::move(winFan));
    Game::UIBattleLose& lose = AddLose(camera);
    return {overlay, win, lose, camera};
}

}  // namespace App
