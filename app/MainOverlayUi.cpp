/*
 * Assembles the shop's overlay on one canvas that stays inactive while it is filled: animator,
 * parts table and panel first, then the money counter and the button row, then the references that
 * `UIHUD` works with. Activating the canvas comes last, when everything is wired. Clicks are tied
 * to the overlay object and look up or open their screens only when they happen, so those screens
 * need not exist yet. The floating effects get a second canvas, sorted above the first.
 */
#include "app/MainOverlayUi.h"

#include <string>

#include "app/BinderUi.h"
#include "app/CardScreensUi.h"
#include "app/SceneUi.h"
#include "app/SkinShopUi.h"
#include "app/WheelUi.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "game/foundation/settings/UISettingsScreen.h"
#include "game/trade/currency/UIMoney.h"
#include "game/trade/overlay/OverlayAnimator.h"
#include "game/trade/overlay/OverlayParts.h"
#include "game/trade/props/FXContent.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

constexpr int kOverlaySortingOrder = 10;  // over the stages, under the settings screen
// One above the overlay's 10, so the effects draw over its buttons.
constexpr int kEffectsSortingOrder = 11;
constexpr Engine::Vector2 kButtonSize{180, 130};
constexpr Engine::Color kButton{0.26f, 0.3f, 0.48f, 1.0f};

// The child comes back unplaced; the caller gives it its place or stretches it over the parent.
Engine::GameObject& AddChild(Engine::GameObject& parent, const std::string& name)
{
    Engine::GameObject& child = Engine::CreateObject(name);
    Engine::RectTransform::Require(child).SetParent(&parent.transform(), false);
    return child;
}

// An overlay button: a tile with its label, clicked through `onClick` while `target` lives.
Engine::Button& AddOverlayButton(Engine::GameObject& parent, const std::string& name, const std::string& label,
                                 Engine::Object& target, std::function<void()> onClick)
{
    // The centre placement is only a start: the row lays out the settings button, and the wheel's
    // is stretched over its slot.
    Engine::Button& button =
        SceneUi::AddButton(parent, name, label, Anchor::MiddleCenter, kButtonSize, {0, 0}, target, std::move(onClick));
    button.gameObject().GetComponent<Engine::Image>()->color = kButton;
    // Inactive objects are searched too, because the overlay is still inactive while its buttons
    // are built.
    if (Engine::Text* text = button.gameObject().GetComponentInChildren<Engine::Text>(true)) {
        text->fontSize = 30;
        text->color = SceneUi::kLight;
    }
    return button;
}

// The skin-shop button: an icon, its label and a ribbon that card-set mode mirrors (its third child).
Engine::Button& AddShopButton(Engine::GameObject& row, Engine::Object& target)
{
    Engine::Button& shop = Engine::UiKit::AddButton(row, "ShopButton");
    Engine::UiKit::Place(shop, Anchor::MiddleCenter, kButtonSize);
    shop.gameObject().GetComponent<Engine::Image>()->color = kButton;
    shop.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(target), [] { OpenSkinShop(); });
    // The order of the three additions matters: icon, label, ribbon puts the ribbon at index 2,
    // where card-set mode looks for it. Anything added before it would shift it.
    Engine::Image& icon = Engine::UiKit::AddImage(shop.gameObject(), "Icon", SceneUi::kGold);
    // The decorations take no pointer hits, which leaves the click to the button's own image.
    icon.raycastTarget = false;
    Engine::UiKit::Place(icon, Anchor::TopCenter, {70, 70}, {0, -12});
    SceneUi::AddText(shop.gameObject(), "Label", "Skins", 30, SceneUi::kLight, Anchor::BottomCenter, {170, 50},
                     {0, 12});
    Engine::Image& ribbon = Engine::UiKit::AddImage(shop.gameObject(), "Ribbon", {0.85f, 0.2f, 0.25f, 1.0f});
    ribbon.raycastTarget = false;
    Engine::UiKit::Place(ribbon, Anchor::TopRight, {50, 26}, {6, 6});
    return shop;
}

}  // namespace

Game::UIHUD& AddMainOverlay()
{
    Engine::GameObject& object = SceneUi::CreateCanvas("UIHUD", kOverlaySortingOrder).gameObject();
    // Held until the screen is complete: its creation takes the animator and the buttons below it.
    object.SetActive(false);
    Game::OverlayAnimator::AddAnimator(object);
    auto& parts = object.AddComponent<Game::OverlayParts>();
    Engine::GameObject& panel = AddChild(object, "Panel");
    Engine::UiKit::Stretch(panel);
    auto& hud = object.AddComponent<Game::UIHUD>();
    hud.panel = panel;
    hud.startHidden = false;

    Engine::GameObject& money = AddMoneyCounter(panel, Anchor::TopLeft, {30, -40}).gameObject();
    Engine::HorizontalLayoutGroup& row = Engine::UiKit::AddHorizontalList(panel, "Buttons", 16);
    // With expansion and size control off, the list only positions its entries and each keeps the
    // size it was given.
    row.childForceExpandWidth = false;
    row.childControlWidth = false;
    row.childControlHeight = false;
    row.childAlignment = Engine::TextAnchor::MiddleLeft;
    // The row holds five entries: at 180 wide with four gaps of 16 they take 964 of the 1020.
    // Another of that size would need 1160, so the width has to grow with it.
    Engine::UiKit::Place(row, Anchor::TopLeft, {1020, kButtonSize.y}, {30, -170});  // under the money, above the shop

    // The binder's button comes with the book and its screen; the skin shop's and the wheel's buttons open their
    // screens once the scene holds them.
    Engine::Button& binder = AddBinder(row.gameObject(), Anchor::MiddleLeft, {0, 0});
    // The slots are the parts the flags show; the buttons in them follow their remote switches.
    Engine::GameObject& achievementSlot = AddChild(row.gameObject(), "AchievementSlot");
    Engine::UiKit::Place(achievementSlot, Anchor::MiddleCenter, kButtonSize);
    // Stretching replaces the anchor and offset passed to the call, so the slot alone decides the
    // button's size and place.
    Engine::UiKit::Stretch(AddAchievementButton(achievementSlot, Anchor::MiddleCenter, {0, 0}));
    Engine::GameObject& wheelSlot = AddChild(row.gameObject(), "WheelSlot");
    Engine::UiKit::Place(wheelSlot, Anchor::MiddleCenter, kButtonSize);
    Engine::Button& wheel = AddOverlayButton(wheelSlot, "WheelButton", "SPIN!", hud, [] { OpenWheel(); });
    Engine::UiKit::Stretch(wheel);
    Engine::Button& settings = AddOverlayButton(row.gameObject(), "SettingsButton", "Settings", hud, [] {
        // Looked up at each click, so the overlay can be built before the settings screen; while
        // there is none, a click does nothing.
        if (Game::UISettingsScreen* screen = Game::UISettingsScreen::instance.Get()) screen->Show();
    });
    Engine::Button& shop = AddShopButton(row.gameObject(), hud);

    Engine::GameObject& holder = AddChild(panel, "ShopButtonProgressHolder");
    Engine::UiKit::Place(holder, Anchor::TopRight, kButtonSize, {-30, -40});

    hud.wheelSpinButton = wheel;
    // Dereferenced unchecked: the wheel's button must keep a text below it.
    hud.wheelSpinText = *wheel.gameObject().GetComponentInChildren<Engine::Text>(true);
    hud.shopButton = shop;
    hud.buttonLayoutGroup = row.transform();
    hud.shopButtonProgressHolder = holder.transform();
    // Pairs each flag's name with the object it shows or hides. Achievements and the wheel are
    // listed by slot, so a flag and a remote switch act on different objects and cannot undo each
    // other. A new button in the row needs an entry here to follow a flag.
    parts.parts = {{"ShowMoney", money},
                   {"ShopButton", shop.gameObject()},
                   {"BinderButton", binder.gameObject()},
                   {"AchievementButton", achievementSlot},
                   {"WheelButton", wheelSlot},
                   {"SettingsButton", settings.gameObject()}};
    // Has to follow all the assignments above, since the components wake here and read them.
    object.SetActive(true);
    AddFloatingEffects();
    return hud;
}

void AddFloatingEffects()
{
    Engine::Canvas& effects = SceneUi::CreateCanvas("FXCanvas", kEffectsSortingOrder);
    // The camera is whichever is the main one at this moment; one made later is not the one passed
    // on.
    Game::FXContent::AddFXManager(Engine::CreateObject("FXManager"), Engine::Camera::main(),
                                  Engine::RectTransform::Require(effects.gameObject()));
}

}  // namespace App
