/*
 * Checks how horizontal and vertical layout groups place and size children along and across their
 * axis. A shared fixture supplies the engine, a panel and a helper that adds children with
 * preferred sizes; each derived fixture adds its kind of group and sets the panel's size. The
 * tests change settings or children, run a frame or force a rebuild, and compare world edges
 * worked out by hand. The panel is centred on the origin, so the expected edges are offsets from
 * its middle.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LayoutElement;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector3;

// World edges of a rectangle: left, bottom, right, top.
struct Edges {
    float left, bottom, right, top;
};

// Takes two opposite corners, bottom-left (0) and top-right (2), which describe the rectangle
// fully as long as it is not rotated.
Edges EdgesOf(const RectTransform& rect)
{
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

// Compares with a tolerance because shares such as 230 / 3 have no exact float value. The object's
// name is printed, since one test checks several rectangles.
void ExpectEdges(const RectTransform& rect, Edges expected)
{
    const Edges actual = EdgesOf(rect);
    EXPECT_NEAR(actual.left, expected.left, 1e-3f) << rect.gameObject().name;
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-3f) << rect.gameObject().name;
    EXPECT_NEAR(actual.right, expected.right, 1e-3f) << rect.gameObject().name;
    EXPECT_NEAR(actual.top, expected.top, 1e-3f) << rect.gameObject().name;
}

class LayoutGroupFixture : public testing::Test {
protected:
    // A 200 x 400 panel centred on the origin: x -100..100, y -200..200.
    Engine::TestEngine engine;
    Engine::GameObject& panelObject = engine.CreateObject("Panel");
    RectTransform& panel = panelObject.AddComponent<RectTransform>();

    // A size of -1 states no preference on that axis. The element then adds nothing to the group's
    // preferred total there, and its size comes from expansion or flexible space.
    RectTransform& Child(const std::string& name, float preferredWidth, float preferredHeight)
    {
        Engine::GameObject& object = panelObject.CreateChild(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        auto& element = object.AddComponent<LayoutElement>();
        element.SetPreferredWidth(preferredWidth);
        element.SetPreferredHeight(preferredHeight);
        return rect;
    }
};

class VerticalLayoutGroupTest : public LayoutGroupFixture {
protected:
    void SetUp() override
    {
        panel.SetSizeDelta({200, 400});
        // The order is left, right, top, bottom: 200 - 20 leaves 180 of width and 400 - 40 leaves
        // 360 of height.
        group.padding = {10, 10, 20, 20};
        group.spacing = 5;
        // Keeps heights at their preferred values, so that surplus room stays empty unless a test
        // turns expansion on.
        group.childForceExpandHeight = false;
    }

    // The initializers run in this order, after those of the base fixture and before SetUp. The
    // order of the Child calls is also the sibling order, and so the stacking order from the top.
    Engine::VerticalLayoutGroup& group = panelObject.AddComponent<Engine::VerticalLayoutGroup>();
    RectTransform& a = Child("A", -1, 50);
    RectTransform& hidden = Child("Hidden", -1, 20);
    RectTransform& c = Child("C", -1, 30);
    // Taller than the whole panel, so counting it by mistake would upset every expected edge.
    RectTransform& ignored = Child("Ignored", -1, 500);
    RectTransform& e = Child("E", -1, 40);
};

TEST_F(VerticalLayoutGroupTest, StacksActiveChildrenFromTheTopSkippingInactiveAndIgnoredOnes)
{
    hidden.gameObject().SetActive(false);
    ignored.gameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    // An odd size that the group would overwrite if it still controlled this child.
    ignored.SetSizeDelta({7, 7});
    engine.Step();

    // Widths fill the padded room (forced to expand); heights stay preferred, 5 apart, from 20 below the top.
    ExpectEdges(a, {-90, 130, 90, 180});
    // A ends at 130; 5 of spacing puts C's top at 125, and its 30 of height puts its bottom at 95.
    ExpectEdges(c, {-90, 95, 90, 125});
    ExpectEdges(e, {-90, 50, 90, 90});
    EXPECT_EQ(ignored.sizeDelta(), Engine::Vector2(7, 7));
    // Padding of 20 + 20, three heights and two gaps make 170; the hidden 20 and the ignored 500
    // are left out.
    EXPECT_FLOAT_EQ(group.preferredHeight(), 40 + 50 + 5 + 30 + 5 + 40);
}

TEST_F(VerticalLayoutGroupTest, FollowsSiblingOrderAndActivationOnTheNextFrame)
{
    hidden.gameObject().SetActive(false);
    ignored.gameObject().SetActive(false);
    engine.Step();
    // The order becomes E, A, Hidden, C: the inactive child kept its place between A and C and
    // takes room there once active.
    e.SetAsFirstSibling();
    hidden.gameObject().SetActive(true);
    engine.Step();

    ExpectEdges(e, {-90, 140, 90, 180});
    ExpectEdges(a, {-90, 85, 90, 135});
    ExpectEdges(hidden, {-90, 60, 90, 80});
    ExpectEdges(c, {-90, 25, 90, 55});
}

TEST_F(VerticalLayoutGroupTest, AlignsTheBlockByChildAlignment)
{
    hidden.gameObject().SetActive(false);
    ignored.gameObject().SetActive(false);
    // The stacking order does not change with the alignment: E is still lowest, C spans -135 to
    // -105, and A comes above it.
    group.childAlignment = TextAnchor::LowerCenter;
    engine.Step();
    // The 130 tall block ends 20 above the bottom edge.
    ExpectEdges(e, {-90, -180, 90, -140});
    ExpectEdges(a, {-90, -100, 90, -50});
}

TEST_F(VerticalLayoutGroupTest, ForceExpandSharesTheSurplusAndReverseArrangementFlipsTheOrder)
{
    hidden.gameObject().SetActive(false);
    ignored.gameObject().SetActive(false);
    // The room is 400 - 40 of padding = 360, and the children and gaps need 130, which leaves the
    // 230 shared out below.
    group.childForceExpandHeight = true;
    group.reverseArrangement = true;
    // Lays the panel out within the call, so no frame is stepped before the edges are read.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);

    // 230 of surplus over three flexible children: each grows by 230 / 3.
    const float grow = 230.0f / 3.0f;
    ExpectEdges(e, {-90, 180 - 40 - grow, 90, 180});
    ExpectEdges(a, {-90, -180, 90, -180 + 50 + grow});
}

class HorizontalLayoutGroupTest : public LayoutGroupFixture {
protected:
    void SetUp() override { panel.SetSizeDelta({300, 100}); }  // x -150..150, y -50..50
    Engine::HorizontalLayoutGroup& group = panelObject.AddComponent<Engine::HorizontalLayoutGroup>();
};

TEST_F(HorizontalLayoutGroupTest, GivesTheSurplusToFlexibleChildrenAndCentresUncontrolledHeights)
{
    group.spacing = 10;
    group.childForceExpandWidth = false;
    // The group then sets positions but not heights, so each child keeps the 40 given below and is
    // centred at y -20..20.
    group.childControlHeight = false;
    group.childAlignment = TextAnchor::MiddleCenter;
    RectTransform& first = Child("First", 50, -1);
    RectTransform& second = Child("Second", 70, -1);
    RectTransform& filler = Child("Filler", -1, -1);
    // The one flexible child takes all that is left: 300 - 50 - 70 - 2 * 10 = 160, from -10 to
    // 150.
    filler.gameObject().GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    // The width of 0 is a placeholder that the group overwrites, because it still controls widths.
    for (RectTransform* rect : {&first, &second, &filler})
        rect->SetSizeDelta({0, 40});
    engine.Step();

    ExpectEdges(first, {-150, -20, -100, 20});
    ExpectEdges(second, {-90, -20, -20, 20});
    ExpectEdges(filler, {-10, -20, 150, 20});
}

TEST_F(HorizontalLayoutGroupTest, ShrinksFromPreferredTowardsMinWhenRoomIsShort)
{
    group.childForceExpandWidth = false;
    RectTransform& wide = Child("Wide", 200, -1);
    RectTransform& narrow = Child("Narrow", 200, -1);
    // Each child covers 60% of its own range: 100 + 0.6 * 100 = 160 and 50 + 0.6 * 150 = 140,
    // which together fill the 300.
    wide.gameObject().GetComponent<LayoutElement>()->SetMinWidth(100);
    narrow.gameObject().GetComponent<LayoutElement>()->SetMinWidth(50);
    engine.Step();

    // 300 of room between a total min of 150 and a preferred of 400: 60% of the way from min to preferred.
    ExpectEdges(wide, {-150, -50, -150 + 160, 50});
    ExpectEdges(narrow, {10, -50, 150, 50});
}

TEST_F(HorizontalLayoutGroupTest, ReadsImageAndTextSizesThroughTheirLayoutElements)
{
    // The measure function is static and would outlive the test. The destructor resets it however
    // the test body is left.
    struct MeasureGuard {
        ~MeasureGuard() { Engine::Text::measure = nullptr; }
    } guard;
    // A fixed 10 per byte makes the width independent of fonts: "Coins" is 50 wide.
    Engine::Text::measure = [](const Engine::Text& text, float) {
        return Engine::Vector2(static_cast<float>(text.text.size()) * 10.0f, 20.0f);
    };
    group.childForceExpandWidth = false;
    group.childControlHeight = false;
    Engine::GameObject& iconObject = panelObject.CreateChild("Icon");
    auto& icon = iconObject.AddComponent<Engine::Image>();
    icon.sprite = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(64, 32), {0, 0, 64, 32}, {0.5f, 0.5f});
    Engine::GameObject& labelObject = panelObject.CreateChild("Label");
    auto& label = labelObject.AddComponent<Engine::Text>();
    label.text = "Coins";
    engine.Step();

    EXPECT_FLOAT_EQ(icon.rectTransform().rect().width, 64);
    // The label's own bottom and top are handed back as expected values, so this compares just
    // left and right: the label starts where the 64 wide icon ends.
    ExpectEdges(label.rectTransform(),
                {-150 + 64, EdgesOf(label.rectTransform()).bottom, -150 + 64 + 50, EdgesOf(label.rectTransform()).top});
}

}  // namespace
