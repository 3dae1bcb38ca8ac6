/*
 * Builds the canvases, panels, texts and buttons of the card screens in code and hands them to the
 * game components that drive them. Each builder works in one pattern: make the widgets, add the
 * screen component through `AddScreen`, copy the widget references into its fields, then attach
 * click listeners that call back into that component. The order matters, because listeners and
 * field assignments need the component to exist, while some buttons have to exist before it does.
 * Nothing is refreshed here; after the build, the components own the behaviour and the scene owns
 * the objects.
 */
#include "app/CardScreensUi.h"

#include <memory>
#include <string>
#include <vector>

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/text/FontStyle.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderTexture.h"
#include "game/cards/achievements/AchievementAB.h"
#include "game/cards/achievements/AchievementBuilder.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/cards/achievements/AchievementNotifications.h"
#include "game/cards/achievements/AchievementScreen.h"
#include "game/cards/achievements/UIAchievement.h"
#include "game/cards/achievements/UIAchievementButton.h"
#include "game/cards/content/CardContent.h"
#include "game/cards/sets/SetCard.h"
#include "game/cards/sets/SetCardBuilder.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/cards/sets/UILevelSetDisplay.h"
#include "game/foundation/scene/OpponentManager.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/trade/currency/UIMoney.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

constexpr int kOverlaySortingOrder = 100;  // over every screen of the content scenes
constexpr Engine::Color kOverlayShade{0.05f, 0.06f, 0.12f, 0.96f};
constexpr Engine::Color kBannerColor{0.22f, 0.26f, 0.42f, 1.0f};
// A higher order is drawn over a lower one: the set screen (8) lies under the achievement list
// (15), the completion banner (30) shows over both, and the loading overlay (100) covers them all.
// Keep that ranking when adding a canvas.
constexpr int kSetDisplaySortingOrder = 8;
constexpr int kAchievementListSortingOrder = 15;
constexpr int kAchievementBannerSortingOrder = 30;
// Key of the row in the template registry; lookup and registration both use it, so they must keep
// sharing this constant.
constexpr const char* kAchievementRowTemplate = "App/AchievementRow";
// Shared by the list's rows and the banner's panel. The offsets inside `BuildAchievementRow` are
// worked out for this size, so a change here means going through them too.
constexpr Engine::Vector2 kRowSize{960, 180};
// The set screen's tiles stand far beside the shop, seen only through the set camera.
constexpr Engine::Vector3 kSetCameraPosition{1000.0f, 0.0f, -10.0f};
// How far in front of the set camera the tiles' canvas lies: with the camera at z -10 looking
// along +z, the tiles stand at z -5.
constexpr float kSetCardsDistance = 5.0f;
// Used for both the render texture and the image that shows it, so one pixel of the picture fills
// one overlay unit and the tiles are neither stretched nor squeezed.
constexpr Engine::Vector2 kSetViewSize{1040, 480};  // the tiles' picture, in pixels and overlay units

// The opponent's hand: rests, or gives a thumbs up once the partner is found (on real time, as the overlay waits).
Engine::Animator& AddHand(Engine::GameObject& parent)
{
    // The hand is a child of the banner, so it appears and vanishes with it. It spans 120 to 320
    // above the banner's centre, while the banner's top edge is at 110, so it stands 10 units
    // clear of the plate.
    Engine::Image& hand = Engine::UiKit::AddImage(parent, "OpponentHand", SceneUi::kGold);
    hand.raycastTarget = false;
    Engine::UiKit::Place(hand, Anchor::MiddleCenter, {160, 200}, {0, 220});
    SceneUi::AddText(hand.gameObject(), "Thumb", "OK!", 56, SceneUi::kNight, Anchor::MiddleCenter, {160, 120});
    auto& animator = hand.gameObject().AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>("OpponentHand");
    controller->AddState("Idle", 1.0f, true);
    // The state takes its name from the screen's constant, so a rename there can't leave the
    // controller with a stale name.
    controller->AddState(Game::UILevelCompleteScreen::kThumbUpState, 0.6f);
    animator.runtimeAnimatorController = controller;
    animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    return animator;
}

// Fills the loading fields of a `screen` that already exists. The overlay hangs from `root` beside
// the panel, not inside it, so it can be up while the pull-complete panel is hidden; being added
// after the panel, it is also drawn on top of it.
void AddLoadingOverlay(Game::UILevelCompleteScreen& screen, Engine::GameObject& root)
{
    // It covers the screen and takes every press while up.
    Engine::Image& loading = SceneUi::AddBackdrop(root, kOverlayShade);
    loading.gameObject().name = "Loading";
    Engine::GameObject& overlay = loading.gameObject();
    screen.loading = overlay;
    screen.loadingLabel = SceneUi::AddText(overlay, "Label", Game::UILevelCompleteScreen::kLoadingText, 72,
                                           SceneUi::kLight, Anchor::MiddleCenter, {1000, 160}, {0, 0});

    Engine::Image& banner = Engine::UiKit::AddImage(overlay, "TradingBanner", kBannerColor);
    Engine::UiKit::Place(banner, Anchor::MiddleCenter, {860, 220}, {0, -40});
    Engine::GameObject& bannerObject = banner.gameObject();
    screen.tradingBanner = bannerObject;
    // No picture is set here. `preserveAspect` fits whichever flag is assigned later into the 180
    // by 120 box without distorting it.
    Engine::Image& flag = Engine::UiKit::AddImage(bannerObject, "Flag");
    flag.preserveAspect = true;
    Engine::UiKit::Place(flag, Anchor::MiddleLeft, {180, 120}, {40, 0});
    screen.flagImage = flag;
    // The flag takes 40 to 220 from the left edge, so the name starts at 240 and ends at 840,
    // inside the banner's 860.
    screen.opponentNameLabel =
        SceneUi::AddText(bannerObject, "Name", "", 60, SceneUi::kLight, Anchor::MiddleLeft, {600, 120}, {240, 0});
    screen.opponentHandAnim = AddHand(bannerObject);
    // The banner has its own switch inside the overlay: activating the overlay alone brings up
    // just the label, and the banner needs both objects active.
    bannerObject.SetActive(false);
    overlay.SetActive(false);
}

// The pull-complete view's widgets, built before the screen wakes so that it collects the collect button.
struct PullCompletePanel {
    // Plain pointers that own nothing: the widgets belong to the scene under the panel. They only
    // carry the results from `AddPullCompletePanel` to `AddLevelCompleteScreen`, which
    // dereferences each of them, so all must be set.
    Engine::Text* title = nullptr;
    Engine::Text* message = nullptr;
    Engine::Text* total = nullptr;
    Engine::Button* collect = nullptr;
    Engine::ParticleSystem* sparkles = nullptr;
};

// Returns the widgets instead of filling the screen, since the screen component doesn't exist yet
// at this point. For the same reason the collect button gets its click listener later, in
// `AddLevelCompleteScreen`.
PullCompletePanel AddPullCompletePanel(Engine::GameObject& panel)
{
    PullCompletePanel made;
    made.title = &SceneUi::AddText(panel, "Title", Game::UILevelCompleteScreen::kTitleText, 80, SceneUi::kLight,
                                   Anchor::TopCenter, {1000, 160}, {0, -360});
    made.message = &SceneUi::AddText(panel, "Message", Game::UILevelCompleteScreen::kMessageText, 56, SceneUi::kLight,
                                     Anchor::MiddleCenter, {900, 120}, {0, 140});
    made.total = &SceneUi::AddText(panel, "Total", "", 120, SceneUi::kGold, Anchor::MiddleCenter, {900, 200}, {0, 0});
    made.collect = &Engine::UiKit::Place(Engine::UiKit::AddButton(panel, "Collect", "Collect"), Anchor::BottomCenter,
                                         {560, 140}, {0, 320});
    if (Engine::Text* label = made.collect->gameObject().GetComponentInChildren<Engine::Text>()) label->fontSize = 44;
    Engine::GameObject& sparkles = Engine::CreateObject("Sparkles");
    sparkles.transform().SetParent(&panel.transform(), false);
    made.sparkles = &sparkles.AddComponent<Engine::ParticleSystem>();
    // Together these settings give a single one-second burst that waits to be played. Unscaled
    // time keeps it moving even when the game's time scale is zero.
    made.sparkles->main.playOnAwake = false;
    made.sparkles->main.useUnscaledTime = true;
    made.sparkles->main.loop = false;
    made.sparkles->main.duration = 1.0f;
    return made;
}

// Let `group` place its children at `alignment` and leave their sizes as built.
void PlaceOnly(Engine::HorizontalOrVerticalLayoutGroup& group, Engine::TextAnchor alignment)
{
    // Two separate things are turned off: controlling would overwrite the children's sizes, and
    // force-expanding would spread the spare room between them instead of keeping them packed at
    // `alignment`.
    group.childControlWidth = false;
    group.childControlHeight = false;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = alignment;
}

// One achievement: its icon, title and description, its progress bar and the mark of a completed one.
Game::UIAchievement& BuildAchievementRow(Engine::GameObject& row)
{
    // Expects a fresh, empty object. It serves both as the registered template's builder and
    // directly for the banner, so a change here shows in both places.
    Engine::UiKit::Place(row, Anchor::TopCenter, kRowSize);
    Engine::Image& background = row.AddComponent<Engine::Image>();
    background.color = kBannerColor;
    auto& shown = row.AddComponent<Game::UIAchievement>();
    Engine::Image& icon = Engine::UiKit::AddImage(row, "Icon");
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    shown.icon = Engine::UiKit::Place(icon, Anchor::MiddleLeft, {140, 140}, {20, 0});
    // The icon ends at 160, so the texts start at 180 and run to 940, leaving 20 at the right.
    // Downwards, the title takes 12 to 76, the description 76 to 124 and the progress bar 140 to
    // 164 of the row's 180.
    shown.Title = SceneUi::AddText(row, "Title", "", 44, SceneUi::kLight, Anchor::TopLeft, {760, 64}, {180, -12});
    shown.Description =
        SceneUi::AddText(row, "Description", "", 32, SceneUi::kLight, Anchor::TopLeft, {760, 48}, {180, -76});
    Engine::Image& groove = Engine::UiKit::AddImage(row, "Progress", SceneUi::kShade);
    groove.raycastTarget = false;
    Engine::UiKit::Place(groove, Anchor::BottomLeft, {600, 24}, {180, 16});
    Engine::Image& fill = Engine::UiKit::AddImage(groove.gameObject(), "Fill", SceneUi::kGold);
    fill.raycastTarget = false;
    auto& bar = groove.gameObject().AddComponent<Engine::Slider>();
    // The slider sets the fill's anchors from its value, so the stretched fill covers exactly that
    // share of the groove: halfway through the range it is 300 of the 600 units wide.
    bar.fillRect = Engine::UiKit::Stretch(fill.gameObject());
    // The bar only displays progress; without this the player could drag it.
    bar.interactable = false;
    shown.progress = bar;
    Engine::Text& complete =
        SceneUi::AddText(row, "Complete", "Complete!", 36, SceneUi::kGold, Anchor::BottomRight, {220, 48}, {-20, 8});
    // Starts hidden, so a row doesn't claim completion before its achievement is known.
    complete.gameObject().SetActive(false);
    shown.CompleteOverlay = complete.gameObject();
    return shown;
}

Engine::GameObject& AddAchievementBanner()
{
    // The canvas root is what the caller gets back, so that the achievements switch can turn the
    // whole banner on or off. The moving part is the panel below it, which `AddScreen` receives
    // separately.
    Engine::GameObject& root =
        SceneUi::CreateCanvas("AchievementNotifications", kAchievementBannerSortingOrder).gameObject();
    Engine::GameObject& panel = root.CreateChild("Panel");
    Engine::UiKit::Place(panel, Anchor::TopCenter, kRowSize, {0, -140});
    Game::UIAchievement& row = BuildAchievementRow(panel.CreateChild("Row"));
    // Replaces the top-centre placement made by `BuildAchievementRow`. The panel is also
    // `kRowSize`, so the row keeps its size and simply follows the panel.
    Engine::UiKit::Stretch(row.gameObject());
    auto& banner =
        Game::ScreenAnimators::AddScreen<Game::AchievementNotifications>(root, "AchievementNotifications", panel);
    banner.achievementDisplayObject = row;
    return root;
}

Engine::GameObject& AddAchievementList()
{
    // Three nested objects do the scrolling: the viewport clips, the list inside it grows with its
    // rows, and the scroll rect on the viewport moves the list.
    Engine::GameObject& root = SceneUi::CreateCanvas("AchievementScreen", kAchievementListSortingOrder).gameObject();
    Engine::Image& backdrop = SceneUi::AddBackdrop(root, SceneUi::kShade);
    backdrop.gameObject().name = "Panel";
    Engine::GameObject& panel = backdrop.gameObject();
    SceneUi::AddText(panel, "Title", "Achievements", 80, SceneUi::kLight, Anchor::TopCenter, {1000, 160}, {0, -120});
    Engine::Image& viewport = Engine::UiKit::AddImage(panel, "Viewport", SceneUi::kNight);
    // The margins leave room for the fixed parts: the title takes 120 to 280 from the top, above
    // the 300 margin, and the Close button 80 to 200 from the bottom, below the 260 margin.
    Engine::UiKit::Stretch(viewport, {.left = 40, .right = 40, .top = 300, .bottom = 260});
    viewport.gameObject().AddComponent<Engine::RectMask2D>();
    Engine::VerticalLayoutGroup& list = Engine::UiKit::AddVerticalList(viewport.gameObject(), "List", 20);
    PlaceOnly(list, Engine::TextAnchor::UpperCenter);
    list.padding = {.left = 0, .right = 0, .top = 20, .bottom = 20};
    // Full width and zero height: the height comes from the size fitter added next. Three rows
    // give 20 + 3 * 180 + 2 * 20 + 20 = 620 units.
    Engine::UiKit::Place(list, Anchor::TopStretch, {0, 0});
    list.gameObject().AddComponent<Engine::ContentSizeFitter>().verticalFit =
        Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = viewport.gameObject().AddComponent<Engine::ScrollRect>();
    scroll.content = Engine::RectTransform::Require(list.gameObject());
    scroll.horizontal = false;

    // The registry may already hold the row from an earlier build of the scene, so it is
    // registered only when the lookup finds nothing.
    std::shared_ptr<Engine::Template> row = Engine::Template::Find(kAchievementRowTemplate);
    if (!row) {
        row = Engine::Template::Register(kAchievementRowTemplate,
                                         [](Engine::GameObject& made) { BuildAchievementRow(made); });
    }
    // One inactive instance stays under the list as the screen's pattern for rows. Being inactive,
    // it takes no room in the layout, so an empty list shows no blank row.
    Engine::GameObject& rowTemplate = Engine::Instantiate(*row, &list.transform());
    rowTemplate.SetActive(false);

    auto& screen = Game::ScreenAnimators::AddScreen<Game::AchievementScreen>(root, "AchievementScreen", panel);
    // Dereferenced without a check: it relies on `BuildAchievementRow` putting a `UIAchievement`
    // on the row's top object.
    screen.achievementTemplate = *rowTemplate.GetComponent<Game::UIAchievement>();
    screen.layoutGroup = list.transform();
    screen.scrollRect = scroll;
    // Added after the screen because the handler needs it as its target.
    SceneUi::AddButton(panel, "Close", "Close", Anchor::BottomCenter, {400, 120}, {0, 80}, screen,
                       [target = &screen] { target->Hide(); });
    return root;
}

// The set screen: its texts and buttons on an overlay, its tiles in a canvas of their own camera.
void AddSetDisplay()
{
    // The overlay canvas, the set camera and the tiles' canvas all hang from `panel`, so hiding
    // that one object hides the widgets and also stops the camera from drawing.
    Engine::GameObject& object = Engine::CreateObject("UILevelSetDisplay");
    Engine::GameObject& panel = object.CreateChild("Panel");

    Engine::GameObject& overlay = SceneUi::CreateCanvas("SetOverlay", kSetDisplaySortingOrder).gameObject();
    overlay.transform().SetParent(&panel.transform(), false);
    Engine::Image& band = Engine::UiKit::AddImage(overlay, "TitleBand", kBannerColor);
    Engine::UiKit::Place(band, Anchor::TopStretch, {0, 220}, {0, -120});
    // Added before the title and shifted by (4, -4), so it shows as a shadow beneath it. The
    // effect holds only while both texts read the same, which is why the screen gets both.
    Engine::Text& emboss = SceneUi::AddText(band.gameObject(), "TitleEmboss", "", 80, SceneUi::kNight,
                                            Anchor::MiddleCenter, {1000, 140}, {4, -4});
    Engine::Text& title =
        SceneUi::AddText(band.gameObject(), "Title", "", 80, SceneUi::kGold, Anchor::MiddleCenter, {1000, 140});

    // The two sale buttons span -480 to -20 and 20 to 480 around the centre. "GetNow" spans -280
    // to 280 at the same height and would cover parts of both, so it is an alternative to them,
    // not a third button beside them.
    Engine::Button& sell = Engine::UiKit::Place(Engine::UiKit::AddButton(overlay, "Sell", ""), Anchor::BottomCenter,
                                                {460, 130}, {-250, 420});
    // The button's own label doubles as the price text, so whatever the screen writes there
    // becomes the caption. This relies on the button having a `Text` below it.
    Engine::Text& salePrice = *sell.gameObject().GetComponentInChildren<Engine::Text>();
    salePrice.fontSize = 44;
    Engine::Button& sellX3 = Engine::UiKit::Place(Engine::UiKit::AddButton(overlay, "SellX3", "SELL x3"),
                                                  Anchor::BottomCenter, {460, 130}, {250, 420});
    Engine::Text& saleRVPrice = *sellX3.gameObject().GetComponentInChildren<Engine::Text>();
    saleRVPrice.fontSize = 44;
    Engine::Button& getNow = Engine::UiKit::Place(Engine::UiKit::AddButton(overlay, "GetNow", "Get it now"),
                                                  Anchor::BottomCenter, {560, 130}, {0, 420});
    getNow.gameObject().GetComponentInChildren<Engine::Text>()->fontSize = 44;

    // The tiles are cards of the world: their own camera draws them into a picture on the overlay.
    auto picture =
        std::make_shared<Engine::RenderTexture>(static_cast<int>(kSetViewSize.x), static_cast<int>(kSetViewSize.y), 24);
    Engine::RawImage& view = Engine::UiKit::Place(overlay.CreateChild("SetView").AddComponent<Engine::RawImage>(),
                                                  Anchor::MiddleCenter, kSetViewSize, {0, 120});
    // The view and the camera hold the same texture: the camera draws into it and the view shows
    // it. Replace it on both sides or the picture stops updating.
    view.texture = picture;
    view.raycastTarget = false;
    Engine::GameObject& cameraObject = panel.CreateChild("SetCamera");
    cameraObject.transform().SetLocalPosition(kSetCameraPosition);
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    // Clearing to a fully transparent colour lets the overlay show through between the tiles; an
    // opaque one would put a box of `kSetViewSize` behind them.
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    camera.targetTexture = picture;
    Engine::Canvas& cards = Engine::UiKit::CreateOverlayCanvas("SetCards");  // in the picture's pixels
    cards.transform().SetParent(&panel.transform(), false);
    // The helper makes an overlay canvas, which would draw the tiles straight onto the screen.
    // Camera mode together with `worldCamera` sends them through the set camera, and so into the
    // picture.
    cards.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    cards.worldCamera = camera;
    cards.planeDistance = kSetCardsDistance;
    Engine::HorizontalLayoutGroup& row = Engine::UiKit::AddHorizontalList(cards.gameObject(), "Tiles", 40);
    PlaceOnly(row, Engine::TextAnchor::MiddleCenter);
    Engine::UiKit::Stretch(row);

    // Comes after the sale buttons are built, the same order as in the pull-complete view, where
    // the screen collects its button as it wakes.
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UILevelSetDisplay>(object, "UILevelSetDisplay", panel);
    screen.setCardTemplate = Game::SetCardBuilder::BuildTemplate(row.transform());
    screen.TitleEmboss = emboss;
    screen.Title = title;
    screen.salePrice = salePrice;
    screen.saleRVPrice = saleRVPrice;
    screen.saleButton = sell;
    screen.saleRVButton = sellX3;
    screen.getNowButton = getNow;
    // These three buttons were made before the screen, so their clicks are connected by hand. The
    // lambdas capture the component's address, which stays valid after this function returns.
    sell.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                       [target = &screen] { target->OnClickSell(); });
    sellX3.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                         [target = &screen] { target->OnClickSellX3(); });
    getNow.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                         [target = &screen] { target->ClickGetCardNow(); });
    // Ends at 380 from the bottom, 40 below the row of sale buttons that starts at 420.
    SceneUi::AddButton(overlay, "Close", "Close", Anchor::BottomCenter, {400, 120}, {0, 260}, screen,
                       [target = &screen] { target->OnClickClose(); });
}

}  // namespace

// Runs in a fixed order: panel widgets, screen component, field assignments, then the overlays,
// which write into the screen and must follow the panel to be drawn over it.
void AddLevelCompleteScreen()
{
    Engine::GameObject& root = SceneUi::CreateCanvas("UILevelCompleteScreen", kOverlaySortingOrder).gameObject();
    Engine::Image& panel = SceneUi::AddBackdrop(root, SceneUi::kShade);
    panel.gameObject().name = "Panel";
    const PullCompletePanel view = AddPullCompletePanel(panel.gameObject());
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UILevelCompleteScreen>(root, "UILevelCompleteScreen",
                                                                                 panel.gameObject());
    screen.title = *view.title;
    screen.message = *view.message;
    screen.total = *view.total;
    screen.collectButton = *view.collect;
    view.collect->onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                                [target = &screen] { target->OnClickCollect(); });
    screen.particles.emplace_back(*view.sparkles);
    AddLoadingOverlay(screen, root);

    // The lists are loaded at once, during the build, so the partners are ready before a trade can
    // ask for one.
    Engine::CreateObject("OpponentManager").AddComponent<Game::OpponentManager>().LoadLists();
}

void AddCardScreens()
{
    // The switch starts first, so achievements it turns off never start listening.
    auto& governor = Engine::CreateObject("AchievementAB").AddComponent<Game::AchievementAB>();
    Game::AchievementManager& achievements =
        Game::AchievementBuilder::AddAchievements(Game::CardContent::Load().achievements);
    // The switch governs the manager's object and the roots of the banner and the list. The set
    // screen is left out on purpose of the list, so it stays available whichever way the
    // achievements are switched.
    governor.objectsRequiredActive = {achievements.gameObject(), AddAchievementBanner(), AddAchievementList()};
    AddSetDisplay();
}

Engine::Button& AddAchievementButton(Engine::GameObject& overlay, Anchor anchor, Engine::Vector2 offset)
{
    // Made without a caption, since two texts of its own follow: the title along the top and the
    // count along the bottom.
    Engine::Button& button =
        Engine::UiKit::Place(Engine::UiKit::AddButton(overlay, "AchievementButton"), anchor, {340, 140}, offset);
    Engine::Text& title = SceneUi::AddText(button.gameObject(), "Title", "Achievements", 32, Engine::UiKit::kLabelColor,
                                           Anchor::TopCenter, {330, 60}, {0, -10});
    title.fontStyle = Engine::FontStyle::Bold;
    title.raycastTarget = false;
    auto& count = button.gameObject().AddComponent<Game::UIAchievementButton>();
    count.text = SceneUi::AddText(button.gameObject(), "Count", "", 36, Engine::UiKit::kLabelColor,
                                  Anchor::BottomCenter, {330, 60}, {0, 10});
    count.text->raycastTarget = false;
    // The list is looked up at the press, not at the build, so the button can be made before the
    // list exists; with no list around, the press does nothing.
    button.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(count), [] {
        if (Game::AchievementScreen* screen = Game::AchievementScreen::instance.Get()) screen->Show();
    });
    // The switch sits on an object of its own, so turning the button off doesn't turn off the
    // switch with it.
    auto& governor = Engine::CreateObject("AchievementButtonAB").AddComponent<Game::AchievementAB>();
    governor.objectsRequiredActive = {button.gameObject()};
    return button;
}

// The coin takes 20 to 90 from the plate's left edge and the amount 100 to 290 of its 300. Neither
// the plate nor the coin takes presses, as the counter is only for display.
Game::UIMoney& AddMoneyCounter(Engine::GameObject& overlay, Anchor anchor, Engine::Vector2 offset)
{
    Engine::Image& plate = Engine::UiKit::AddImage(overlay, "Money", SceneUi::kShade);
    plate.raycastTarget = false;
    Engine::UiKit::Place(plate, anchor, {300, 110}, offset);
    Engine::Image& coin = Engine::UiKit::AddImage(plate.gameObject(), "Coin", SceneUi::kGold);
    coin.raycastTarget = false;
    Engine::UiKit::Place(coin, Anchor::MiddleLeft, {70, 70}, {20, 0});
    SceneUi::AddText(plate.gameObject(), "Amount", "", 52, SceneUi::kLight, Anchor::MiddleLeft, {190, 90}, {100, 0});
    // Added last, when the coin and the amount already exist. No reference to the text is passed,
    // so check how `UIMoney` reaches it before renaming or moving "Amount".
    return plate.gameObject().AddComponent<Game::UIMoney>();
}

}  // namespace App
