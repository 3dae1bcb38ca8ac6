/*
 * Checks the message popup together with the shop controls it switches off while it is open. The
 * static `ShowPopup` finds the popup through `UIPopupScreen::instance`, joins the text into its
 * label, and reaches the shop through the finder registered in `ShopScreenHook`. A stub shop
 * records the toggles, so tests can compare both their values and their order. One frame must be
 * stepped after building, so that the popup is awake and registered before `ShowPopup` is called.
 */
#include "game/foundation/screens/UIPopupScreen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/foundation/screens/ShopScreenHook.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::ScreenAnimators;
using Game::ShopScreenHook;
using Game::UIPopupScreen;
using Strings = std::vector<std::string>;

/// Stands in for the pack shop screen: records every toggle it gets.
class ShopScreenStub final : public Engine::Behaviour, public ShopScreenHook::Toggles {
public:
    // Calls in the order they arrived, written as text such as "ShowButtons(false)".
    Strings toggles;

    void ShowButtons(bool show) override
    {
        toggles.push_back(std::string("ShowButtons(") + (show ? "true)" : "false)"));
    }
    void ShowOverlayCam(bool show) override
    {
        toggles.push_back(std::string("ShowOverlayCam(") + (show ? "true)" : "false)"));
    }
};

/// The popup as a builder makes it, with the shipped animator; its close button calls `HidePopUp`.
class UIPopupScreenTest : public testing::Test {
protected:
    // Runs after all members below are built, so the label and the button can be wired to the
    // popup here, before the first frame.
    UIPopupScreenTest()
    {
        popup.textLabel = label;
        close.onClick.AddListener([this] { popup.HidePopUp(); });
    }

    /// Register the finder the cards library would, over a shop screen that exists while `shopObject` lives.
    void RegisterShop()
    {
        // The finder holds a `Ref` instead of a plain pointer, so after the shop is destroyed it
        // returns null and not a dangling address.
        ShopScreenHook::Set(
            [shop = Engine::Ref<ShopScreenStub>(shopScreen)]() -> ShopScreenHook::Toggles* { return shop.Get(); });
    }

    // Members are built in this order: the engine first, since the rest live in it, and the
    // panel's label and button before the popup that takes the panel.
    Engine::TestEngine engine;
    Engine::Canvas& canvas = Engine::UiKit::CreateOverlayCanvas("Popups");
    Engine::GameObject& popupObject = canvas.gameObject().CreateChild("Popup");
    Engine::GameObject& panel = popupObject.CreateChild("Panel");
    Engine::Text& label = Engine::UiKit::AddLabel(panel, "Text", "");
    Engine::Button& close = Engine::UiKit::AddButton(panel, "Close", "Close");
    UIPopupScreen& popup = ScreenAnimators::AddScreen<UIPopupScreen>(popupObject, "UIPopupScreen", panel);
    // The shop exists in every test of this fixture, but the popup can reach it only after
    // `RegisterShop`.
    Engine::GameObject& shopObject = engine.CreateObject("Shop");
    ShopScreenStub& shopScreen = shopObject.AddComponent<ShopScreenStub>();
};

TEST_F(UIPopupScreenTest, ShowPopupHidesTheShopControlsUntilTheCloseButton)
{
    RegisterShop();
    engine.Step();
    EXPECT_EQ(UIPopupScreen::instance.Get(), &popup);

    UIPopupScreen::ShowPopup("x");

    EXPECT_EQ(label.text, "x");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(shopScreen.toggles, (Strings{"ShowButtons(false)", "ShowOverlayCam(false)"}));
    // 30 frames of 1/60 s are 0.5 s, enough for the shipped "Show" to end.
    engine.StepFrames(30);
    EXPECT_EQ(shopScreen.toggles.size(), 2u);  // the end of "Show" changes nothing

    ASSERT_TRUE(close.Click());

    // No frame is stepped after the click, so the popup must hide at once and not wait for a hide
    // animation.
    EXPECT_FALSE(popup.isVisible());
    EXPECT_EQ(shopScreen.toggles,
              (Strings{"ShowButtons(false)", "ShowOverlayCam(false)", "ShowButtons(true)", "ShowOverlayCam(true)"}));
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
}

TEST_F(UIPopupScreenTest, ShowPopupJoinsPrefixTextAndSuffix)
{
    RegisterShop();
    engine.Step();

    // The parts are joined as they are: the space after "got" comes from the prefix.
    UIPopupScreen::ShowPopup("You got ", "3 cards", "!");

    EXPECT_EQ(label.text, "You got 3 cards!");
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(UIPopupScreenTest, WithoutAShopScreenThePopupShowsAlone)
{
    RegisterShop();
    engine.Step();
    // The finder stays registered but now returns null. That counts as a shop that is not there,
    // not as an unset hook, so no warning is expected.
    Engine::Destroy(shopObject);
    engine.Step();

    UIPopupScreen::ShowPopup("x");
    popup.HidePopUp();
    UIPopupScreen::ShowPopup("y");

    EXPECT_EQ(label.text, "y");
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Warning), 0u) << engine.Log().Dump();
}

TEST_F(UIPopupScreenTest, UnsetShopHookIsLoggedOnceAndTheShopIsLeftAlone)
{
    // `RegisterShop` is left out on purpose. Show, hide and show again each concern the shop, yet
    // one warning is expected for all three.
    engine.Step();

    UIPopupScreen::ShowPopup("x");
    popup.HidePopUp();
    UIPopupScreen::ShowPopup("y");

    EXPECT_TRUE(popup.isVisible());
    EXPECT_TRUE(shopScreen.toggles.empty());
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning), Strings{ShopScreenHook::kUnsetWarning});
}

TEST(UIPopupScreenAbsentTest, ShowPopupWithoutAPopupWarnsAndDoesNothing)
{
    Engine::TestEngine engine;
    Engine::GameObject& shopObject = engine.CreateObject("Shop");
    ShopScreenStub& shopScreen = shopObject.AddComponent<ShopScreenStub>();
    // With a working finder in place, an empty toggle list shows that a missing popup ends the
    // call before the shop is touched.
    ShopScreenHook::Set([&shopScreen]() -> ShopScreenHook::Toggles* { return &shopScreen; });
    engine.Step();

    UIPopupScreen::ShowPopup("Pack ", "opened", ".");

    EXPECT_TRUE(shopScreen.toggles.empty());
    // The warning carries the joined message, "Pack " + "opened" + "." giving "Pack opened.", so
    // the text is not lost.
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{std::string(UIPopupScreen::kNoPopupWarning) + "Pack opened."});
}

TEST(UIPopupScreenAbsentTest, DestroyedPopupIsNoLongerTheInstance)
{
    Engine::TestEngine engine;
    Engine::GameObject& popupObject = engine.CreateObject("Popup");
    Engine::GameObject& panel = popupObject.CreateChild("Panel");
    ScreenAnimators::AddScreen<UIPopupScreen>(popupObject, "UIPopupScreen", panel);
    engine.Step();
    // Proves the popup had registered itself, so the null below comes from its destruction.
    ASSERT_NE(UIPopupScreen::instance.Get(), nullptr);

    Engine::Destroy(popupObject);
    engine.Step();

    EXPECT_EQ(UIPopupScreen::instance.Get(), nullptr);
    // After the destruction the call takes the same path as if no popup had been built.
    UIPopupScreen::ShowPopup("x");
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Warning),
              Strings{std::string(UIPopupScreen::kNoPopupWarning) + "x"});
}

}  // namespace
