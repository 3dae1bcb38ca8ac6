/*
 * Builds the shop scene: a stage runner with its four stages, the camera they share, and the
 * screens that lie over them. `BuildShopScene` makes the runner first, because the stages are
 * added to it. The settings and rating screens follow one pattern: a canvas, a panel on it, a
 * screen component that is given the panel, then buttons whose listeners call that component. They
 * sit at sorting orders 20 and 21, so the rating prompt covers the settings if both are up.
 */
#include <memory>
#include <string>

#include "app/BoosterPickStage.h"
#include "app/CardScreensUi.h"
#include "app/CardViewerStage.h"
#include "app/CrossPromoSquareUi.h"
#include "app/DailyRewardUi.h"
#include "app/MainOverlayUi.h"
#include "app/PackOpeningStage.h"
#include "app/PackShopStage.h"
#include "app/SceneUi.h"
#include "app/Scenes.h"
#include "app/SkinShopUi.h"
#include "app/VipOfferUi.h"
#include "app/WheelUi.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/settings/UIRatingScreen.h"
#include "game/foundation/settings/UISettingsScreen.h"
#include "game/foundation/sound/UIHapticsButton.h"
#include "game/foundation/sound/UIMuteButton.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/trade/props/ColorManager.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

// The scene's one camera; the stages pose it as they need (the pack opening for each presentation).
Engine::Transform& AddMainCamera()
{
    Engine::GameObject& object = Engine::CreateObject("Main Camera");
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    // The same colour as `skyColor` in the scheme that `BuildShopScene` sets, so a change to one
    // calls for the other.
    camera.backgroundColor = {0.16f, 0.11f, 0.09f, 1.0f};
    camera.nearClipPlane = 0.05f;
    return object.transform();
}

// Build the four stages in play order; return the pack shop's screen, where the buttons over the shop go.
Engine::GameObject& AddStages(Game::SimpleStageManager& runner)
{
    // The camera and the swipe manager come first because the opening and viewer stages both take
    // them.
    Engine::Transform& camera = AddMainCamera();
    Game::SimpleSwipeManager& swipes = AddSwipeManager();
    // The order of these four calls gives the stages their indices: shop 0, booster pick 1, pack
    // opening 2, card viewer 3. Moving or inserting a call shifts the index a retry enters.
    Engine::GameObject& shop = AddPackShopStage(runner);
    AddBoosterPickStage(runner);
    AddPackOpeningStage(runner, camera, swipes);  // index 2, where a retry enters
    AddCardViewerStage(runner, camera, swipes);
    return shop;
}

// A settings toggle: an icon button whose sprites show the switch.
Engine::Button& AddToggle(Engine::GameObject& panel, const char* name, Engine::Vector2 offset)
{
    Engine::Button& button = Engine::UiKit::AddButton(panel, name);
    Engine::UiKit::Place(button, Anchor::MiddleCenter, {180, 180}, offset);
    return button;
}

// The two toggles come before the screen, since their clicks go to components on their own
// buttons. The link and close buttons call the screen, so they can only be added once `AddScreen`
// has made it.
void AddSettingsScreen()
{
    Engine::GameObject& object = SceneUi::CreateCanvas("UISettingsScreen", 20).gameObject();
    Engine::Image& panel = Engine::UiKit::AddImage(object, "Panel", SceneUi::kShade);
    // At the reference size of 1080 x 1920 these insets leave a centred panel of 920 x 1200.
    Engine::UiKit::Stretch(panel, {.left = 80, .right = 80, .top = 360, .bottom = 360});
    Engine::GameObject& content = panel.gameObject();
    SceneUi::AddText(content, "Title", "Settings", 72, SceneUi::kLight, Anchor::TopCenter, {800, 140}, {0, -40});

    Engine::Button& sound = AddToggle(content, "Sound", {-150, 250});
    auto& mute = sound.gameObject().AddComponent<Game::UIMuteButton>();
    // The icon is the button's own image, so the component shows its state on the very thing the
    // player taps.
    mute.icon = *sound.gameObject().GetComponent<Engine::Image>();
    mute.soundOnIcon = Engine::Resources::Load<Engine::Sprite>("Game/Sprites/sound_on");
    mute.soundOffIcon = Engine::Resources::Load<Engine::Sprite>("Game/Sprites/sound_off");
    // The lambda can hold a plain pointer because the listener is bound to the same component and
    // stops when that goes.
    sound.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(mute), [target = &mute] { target->ToggleSound(); });
    Engine::Button& haptics = AddToggle(content, "Haptics", {150, 250});
    auto& vibrate = haptics.gameObject().AddComponent<Game::UIHapticsButton>();
    vibrate.icon = *haptics.gameObject().GetComponent<Engine::Image>();
    vibrate.hapticsOnIcon = Engine::Resources::Load<Engine::Sprite>("Game/Sprites/haptics_on");
    vibrate.hapticsOffIcon = Engine::Resources::Load<Engine::Sprite>("Game/Sprites/haptics_off");
    haptics.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(vibrate),
                                          [target = &vibrate] { target->ToggleHaptics(); });

    // The component goes on the canvas object and gets the panel separately, so hiding the panel
    // need not switch off the object that carries the screen.
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UISettingsScreen>(object, "UISettingsScreen", content);
    screen.muteButton = mute;
    screen.links = Game::UISettingsScreen::LoadPublisherLinks();
    SceneUi::AddButton(content, "PrivacyPolicy", "Privacy policy", Anchor::MiddleCenter, {640, 120}, {0, 0}, screen,
                       [target = &screen] { target->OnPrivacyPolicyClicked(); });
    SceneUi::AddButton(content, "TermsOfUse", "Terms of service", Anchor::MiddleCenter, {640, 120}, {0, -160}, screen,
                       [target = &screen] { target->OnTermsOfUseClicked(); });
    SceneUi::AddButton(content, "Close", "Close", Anchor::BottomCenter, {400, 120}, {0, 60}, screen,
                       [target = &screen] { target->Hide(); });
}

void AddRatingScreen()
{
    Engine::GameObject& object = SceneUi::CreateCanvas("UIRatingScreen", 21).gameObject();
    Engine::Image& panel = Engine::UiKit::AddImage(object, "Panel", SceneUi::kShade);
    // Leaves a centred panel of 920 x 800 at the reference size, which the 860 wide title just
    // fits.
    Engine::UiKit::Stretch(panel, {.left = 80, .right = 80, .top = 560, .bottom = 560});
    Engine::GameObject& content = panel.gameObject();
    SceneUi::AddText(content, "Title", "Enjoying Cardhaul?", 64, SceneUi::kLight, Anchor::TopCenter, {860, 140},
                     {0, -40});
    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIRatingScreen>(object, "UIRatingScreen", content);
    // The application's own identifier serves as the store ID, so the two cannot drift apart.
    screen.googlePlayID = Engine::Application::identifier();

    Engine::GameObject& stars = Engine::CreateObject("Stars");
    stars.transform().SetParent(&content.transform(), false);
    Engine::UiKit::Place(stars, Anchor::MiddleCenter, {800, 140}, {0, 40});
    screen.stars = stars;
    for (int i = 0; i < 5; ++i) {
        Engine::Button& star = Engine::UiKit::AddButton(stars, "Star" + std::to_string(i));
        // Stars are 140 wide and 160 apart, which leaves gaps of 20. Their offsets run 10, 170,
        // 330, 490 and 650, so the last one ends at 790 and the row of 800 has a margin of 10 at
        // both ends.
        Engine::UiKit::Place(star, Anchor::MiddleLeft, {140, 140}, {10.0f + 160.0f * static_cast<float>(i), 0});
        // `i` is captured by value, so each star reports its own index, 0 to 4, long after the
        // loop has ended.
        star.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(screen),
                                           [target = &screen, i] { target->OnClickStar(i); });
        Engine::Image& filled = Engine::UiKit::AddImage(star.gameObject(), "Filled", SceneUi::kGold);
        filled.raycastTarget = false;
        Engine::UiKit::Stretch(filled, {.left = 16, .right = 16, .top = 16, .bottom = 16});
        // The gold fill starts hidden, leaving the plain star to show. Fills are stored in loop
        // order, so `filledStars[i]` belongs to the star that reports `i`.
        filled.gameObject().SetActive(false);
        screen.filledStars.emplace_back(filled.gameObject());
    }
    // Two buttons 360 wide, centred 200 to either side, leave a gap of 40 between them.
    screen.rateButton = SceneUi::AddButton(content, "Rate", "Rate", Anchor::BottomCenter, {360, 120}, {-200, 60},
                                           screen, [target = &screen] { target->OnClickRate(); });
    screen.laterButton = SceneUi::AddButton(content, "Later", "Later", Anchor::BottomCenter, {360, 120}, {200, 60},
                                            screen, [target = &screen] { target->OnClickLater(); });
}

}  // namespace

void BuildShopScene()
{
    auto& runner = Engine::CreateObject("SimpleStageManager").AddComponent<Game::SimpleStageManager>();
    // Play starts at index 0, the pack shop, which `AddStages` adds first.
    runner.currentStageIndex = 0;
    AddStages(runner);
    AddCrossPromoSquare();
    AddMainOverlay();
    // The shop's one colour scheme, for the scene's bindings to apply: the shop's dusk over a wooden floor.
    Engine::CreateObject("ColorManager").AddComponent<Game::ColorManager>().colorSchemes = {
        {.trackColor1 = {0.85f, 0.75f, 0.55f, 1.0f},
         .trackColor2 = {0.7f, 0.58f, 0.4f, 1.0f},
         .groundColor = {0.45f, 0.32f, 0.2f, 1.0f},
         .skyColor = {0.16f, 0.11f, 0.09f, 1.0f}}};
    // The settings and rating screens are made before the screens below but still lie over the
    // skin shop, because the canvas sorting order (20 and 21 against 16) decides that and not the
    // order of creation.
    AddSettingsScreen();
    AddRatingScreen();
    // The card-set screen and the achievements; the main overlay holds the money counter and the achievements
    // button.
    AddCardScreens();
    AddVipOffer();
    AddSkinShop();
    AddWheel();
    AddDailyRewardScreen();
}

}  // namespace App
