/*
 * Checks that the per-frame layout pass notices each kind of change that can affect a layout. A
 * shared screen holds three separate layout roots; the parametrised test lets it settle, applies
 * one change, steps one frame and compares the result with a forced rebuild of the roots. That
 * rebuild is the reference, so the cases need no positions worked out by hand. A last test covers
 * a root whose size changes because an ancestor moved.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;

// Three layout roots: a row (with a text, an image, a sized element and a nested column), a grid, and a column
// that fits its content. The per-frame pass skips roots whose inputs did not change; these tests change one input
// at a time and check that the next frame's layout is what a full rebuild gives.
struct LayoutScreen {
    // Runs after the member initializers below have created the three roots with their groups, and
    // fills them. The row's children are added in the order Sized, Label, Icon, Column, and the
    // cases rely on those places.
    explicit LayoutScreen(Engine::TestEngine& engine) : engine(engine)
    {
        rowRect.SetSizeDelta({400, 100});
        // Without forced expansion, widths follow what the children ask for, so a changed
        // preferred or flexible width becomes visible.
        row.childForceExpandWidth = false;
        row.spacing = 5;
        sized = &Child(rowObject, "Sized").AddComponent<Engine::LayoutElement>();
        sized->SetPreferredWidth(40);
        label = &Child(rowObject, "Label").AddComponent<Engine::Text>();
        label->text = "Hello";
        // Starts without a sprite, so that giving it one changes its preferred width.
        icon = &Child(rowObject, "Icon").AddComponent<Engine::Image>();
        GameObject& columnObject = Child(rowObject, "Column");
        column = &columnObject.AddComponent<Engine::VerticalLayoutGroup>();
        for (const char* name : {"Top", "Bottom"})
            Child(columnObject, name).AddComponent<Engine::LayoutElement>().SetPreferredHeight(20);

        gridRect.SetSizeDelta({300, 300});
        // Sets the grid apart from the row; the fitted column goes the same distance the other
        // way.
        gridRect.SetLocalPosition({1000, 0, 0});
        for (const char* name : {"Cell0", "Cell1", "Cell2"})
            Child(gridObject, name);

        fittedRect.SetLocalPosition({-1000, 0, 0});
        fittedObject.AddComponent<Engine::VerticalLayoutGroup>();
        fitter = &fittedObject.AddComponent<Engine::ContentSizeFitter>();
        // Fits the height alone, which leaves the horizontal mode for a case to switch on.
        fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
        Child(fittedObject, "Line").AddComponent<Engine::LayoutElement>().SetPreferredHeight(30);
    }

    // Adds the RectTransform straight away, so that the snapshot, which skips plain transforms,
    // includes the new object.
    static GameObject& Child(GameObject& parent, const std::string& name)
    {
        GameObject& object = parent.CreateChild(name);
        object.AddComponent<RectTransform>();
        return object;
    }

    // Every rectangle below the roots: local position and size.
    [[nodiscard]] std::vector<float> Snapshot() const
    {
        std::vector<float> values;
        // A std::function, because the lambda has to call itself for the children. Each root's own
        // values come before those of its children, so a size set by the fitter is recorded too.
        // Inactive children are included, and a child added or removed changes the length of the
        // list.
        std::function<void(const RectTransform&)> add = [&](const RectTransform& rect) {
            values.push_back(rect.localPosition().x);
            values.push_back(rect.localPosition().y);
            values.push_back(rect.rect().width);
            values.push_back(rect.rect().height);
            for (int i = 0; i < rect.childCount(); ++i) {
                // A child that is not a RectTransform is passed over along with whatever is below
                // it.
                if (const auto* child = rect.GetChild(i)->AsRectTransform()) add(*child);
            }
        };
        for (const RectTransform* root : {&rowRect, &gridRect, &fittedRect})
            add(*root);
        return values;
    }

    // Lays out the three roots at once, without a frame and whatever the pass has remembered.
    void RebuildAllRoots()
    {
        for (RectTransform* root : {&rowRect, &gridRect, &fittedRect})
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
    }

    // Declared first, because the initializers below use it. The screen does not own the engine,
    // which must outlive it.
    Engine::TestEngine& engine;
    GameObject& rowObject = engine.CreateObject("Row");
    RectTransform& rowRect = rowObject.AddComponent<RectTransform>();
    Engine::HorizontalLayoutGroup& row = rowObject.AddComponent<Engine::HorizontalLayoutGroup>();
    GameObject& gridObject = engine.CreateObject("Grid");
    RectTransform& gridRect = gridObject.AddComponent<RectTransform>();
    Engine::GridLayoutGroup& grid = gridObject.AddComponent<Engine::GridLayoutGroup>();
    GameObject& fittedObject = engine.CreateObject("Fitted");
    RectTransform& fittedRect = fittedObject.AddComponent<RectTransform>();
    // These five are null until the constructor body sets them.
    Engine::LayoutElement* sized = nullptr;
    Engine::Text* label = nullptr;
    Engine::Image* icon = nullptr;
    Engine::VerticalLayoutGroup* column = nullptr;
    Engine::ContentSizeFitter* fitter = nullptr;
};

struct InputCase {
    const char* name;
    std::function<void(LayoutScreen& screen)> change;
    bool moves = true;  // false: the layout is expected to undo the change
};

class LayoutFramePassInputTest : public testing::TestWithParam<InputCase> {
protected:
    // One case installs a static measure function; resetting it here keeps it from reaching later
    // tests.
    ~LayoutFramePassInputTest() override { Engine::Text::measure = nullptr; }

    Engine::TestEngine engine;
    // Has to follow the engine, which it uses while being built.
    LayoutScreen screen{engine};
};

TEST_P(LayoutFramePassInputTest, NextFrameShowsTheChange)
{
    // Without these frames the change would meet a first layout, and an input the pass fails to
    // watch would go unnoticed.
    engine.StepFrames(3);  // settled: the pass now skips the unchanged roots
    const std::vector<float> before = screen.Snapshot();

    GetParam().change(screen);
    engine.Step();
    const std::vector<float> afterFrame = screen.Snapshot();
    // Done after the frame's result has been saved, since it overwrites the positions and sizes.
    screen.RebuildAllRoots();

    // Guards against a case that proves nothing: if its change had no effect, the comparison with
    // the rebuild would hold by itself.
    if (GetParam().moves) {
        EXPECT_NE(afterFrame, before) << "the change should move something";
    } else {
        EXPECT_EQ(afterFrame, before) << "the layout should put it back";
    }
    // Compares floats exactly: both ways must do the same arithmetic, so even a tiny difference
    // means that they disagree.
    EXPECT_EQ(afterFrame, screen.Snapshot()) << "the frame's layout should equal a full rebuild";
    // Catches a layout that keeps shifting from frame to frame or needs a second one to come to
    // rest.
    engine.Step();
    EXPECT_EQ(afterFrame, screen.Snapshot()) << "an unchanged frame should keep it";
}

// The sprite covers the whole texture, so its size in pixels is the width and height given.
std::shared_ptr<Engine::Sprite> MakeSprite(int width, int height)
{
    return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(width, height),
                                  {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f});
}

using T = LayoutScreen;

// Each case changes one kind of input: group settings, elements, texts and images, the child list,
// transforms set by hand, or the fitter. Those ending in false write to a value that the row
// controls, so the frame must put it back. A new layout input needs a case here. The names become
// test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFramePassInputTest,
    testing::Values(
        InputCase{"GroupSpacing", [](T& t) { t.row.spacing = 20; }},
        InputCase{"GroupPadding", [](T& t) { t.row.padding.left = 15; }},
        InputCase{"GroupAlignment", [](T& t) { t.grid.childAlignment = Engine::TextAnchor::LowerRight; }},
        InputCase{"GroupExpandFlag", [](T& t) { t.row.childForceExpandHeight = false; }},
        InputCase{"GroupReversed", [](T& t) { t.row.reverseArrangement = true; }},
        InputCase{"NestedGroupSetting", [](T& t) { t.column->spacing = 7; }},
        InputCase{"GroupDisabledThenChildMoved",
                  [](T& t) {
                      // Once the column is disabled, nothing arranges its children, so the
                      // hand-set position must stay.
                      t.column->enabled = false;
                      // Child 3 of the row is the column, and its child 0 is Top.
                      t.rowRect.GetChild(3)->GetChild(0)->AsRectTransform()->SetAnchoredPosition({3, 3});
                  }},
        InputCase{"GridCellSize",
                  [](T& t) {
                      t.grid.cellSize = {50, 60};
                  }},
        InputCase{"GridConstraint",
                  [](T& t) {
                      t.grid.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
                      // One column puts the three cells below each other.
                      t.grid.constraintCount = 1;
                  }},
        InputCase{"ElementPreferredSize", [](T& t) { t.sized->SetPreferredWidth(90); }},
        InputCase{"ElementFlexibleSize", [](T& t) { t.sized->SetFlexibleWidth(1); }},
        InputCase{"ElementIgnoresLayout", [](T& t) { t.sized->ignoreLayout = true; }},
        InputCase{"ElementDisabled", [](T& t) { t.sized->enabled = false; }},
        InputCase{"ElementAdded",
                  [](T& t) { t.label->gameObject().AddComponent<Engine::LayoutElement>().SetMinWidth(80); }},
        InputCase{"ElementDestroyed", [](T& t) { Engine::DestroyImmediate(*t.sized); }},
        InputCase{"TextChanged", [](T& t) { t.label->text = "Hello there"; }},
        InputCase{"TextFontSize", [](T& t) { t.label->fontSize = 30; }},
        InputCase{"TextMeasureInstalled",
                  [](T&) {
                      // No component changes here, just the static function, so the pass has to
                      // notice that too. "Hello" becomes 5 * 20 = 100 wide.
                      Engine::Text::measure = [](const Engine::Text& text, float) {
                          return Engine::Vector2(static_cast<float>(text.text.size()) * 20.0f, 10.0f);
                      };
                  }},
        InputCase{"ImageSprite", [](T& t) { t.icon->sprite = MakeSprite(64, 32); }},
        InputCase{"ChildDeactivated", [](T& t) { t.label->gameObject().SetActive(false); }},
        InputCase{"ChildReordered", [](T& t) { t.label->transform().SetAsFirstSibling(); }},
        InputCase{"ChildAdded", [](T& t) { t.Child(t.gridObject, "Cell3"); }},
        InputCase{"ChildDestroyed", [](T& t) { Engine::DestroyImmediate(t.icon->gameObject()); }},
        InputCase{"ChildReparented", [](T& t) { t.label->transform().SetParent(&t.gridObject.transform(), false); }},
        InputCase{"ChildMovedByHand",
                  [](T& t) {
                      // The row places the icon, so it must notice the move and undo it even
                      // though none of its own inputs changed.
                      t.icon->rectTransform().SetAnchoredPosition({123, 45});
                  },
                  false},
        InputCase{"ChildResizedByHand",
                  [](T& t) {
                      t.icon->rectTransform().SetSizeDelta({77, 88});
                  },
                  false},
        InputCase{"ChildMovedAsAPlainTransform",
                  [](T& t) {
                      // The same move made through the base Transform, which must not slip past
                      // the pass.
                      t.icon->transform().SetLocalPosition({9, 9, 0});
                  },
                  false},
        InputCase{"ChildScaleCounted",
                  [](T& t) {
                      // With the scale counted, Sized takes 40 * 2 = 80 of the row. The snapshot
                      // holds no scale, so the change shows in the places of its siblings.
                      t.row.childScaleWidth = true;
                      t.sized->transform().SetLocalScale({2, 2, 1});
                  }},
        InputCase{"RootResized",
                  [](T& t) {
                      // The root's own size is an input as well: the children have 200 more to
                      // share.
                      t.rowRect.SetSizeDelta({600, 100});
                  }},
        InputCase{"FitterMode",
                  [](T& t) { t.fitter->horizontalFit = Engine::ContentSizeFitter::FitMode::PreferredSize; }},
        InputCase{"FitterContentGrew",
                  [](T& t) {
                      // A second line of 25 joins the one of 30, so the fitter has to change the
                      // root's height besides the placing of the children.
                      t.Child(t.fittedObject, "More").AddComponent<Engine::LayoutElement>().SetPreferredHeight(25);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// With the anchors in the parent's corners, the size delta is the difference from the parent's
// size; zero makes both sizes equal.
void Stretch(RectTransform& rect)
{
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
}

// Moving an ancestor under a larger parent resizes the root without touching any value below it.
TEST(LayoutFramePassTest, FollowsARootResizedByAnAncestorMovedElsewhere)
{
    Engine::TestEngine engine;
    LayoutScreen screen{engine};
    RectTransform& small = engine.CreateObject("Small").AddComponent<RectTransform>();
    small.SetSizeDelta({400, 100});
    RectTransform& large = engine.CreateObject("Large").AddComponent<RectTransform>();
    large.SetSizeDelta({800, 100});
    RectTransform& frame = small.gameObject().CreateChild("Frame").AddComponent<RectTransform>();
    Stretch(frame);
    // Passing false keeps the local values instead of the place in the world.
    screen.rowRect.SetParent(&frame, false);
    // The row now takes its width from Frame, and Frame from Small: 400 through both steps.
    Stretch(screen.rowRect);
    engine.StepFrames(3);
    // Saved before the move, as the column is the child that takes up the row's spare width.
    const float columnWidth = screen.column->transform().AsRectTransform()->rect().width;

    // Frame is stretched, so under Large it goes from 400 to 800 wide, and the row with it, while
    // their own anchors and size deltas stay the same.
    frame.SetParent(&large, false);
    engine.Step();
    const std::vector<float> afterFrame = screen.Snapshot();
    screen.RebuildAllRoots();

    EXPECT_EQ(afterFrame, screen.Snapshot());
    // The whole extra 400 goes to the column, since the row forces no expansion on its other
    // children. The tolerance covers rounding in the sum.
    EXPECT_NEAR(screen.column->transform().AsRectTransform()->rect().width, columnWidth + 400, 1e-3f);
}

}  // namespace
