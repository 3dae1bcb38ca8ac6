/*
 * Checks that adding a text label gives its object a rectangle transform, that the label is found
 * through its graphic base type, and that a canvas group's alpha fades its draw colour.
 */
#include "engine/ui/TextMeshLabel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestEngine.h"

namespace {

TEST(TextMeshLabelTest, IsAGraphicOnARectTransformWhoseColourFadesWithItsGroup)
{
    Engine::TestEngine engine;
    Engine::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    Engine::GameObject& object = canvas.CreateChild("Amount");
    Engine::TextMeshLabel& label = object.AddComponent<Engine::TextMeshLabel>();
    label.text = "1,250";
    label.color = Engine::Color(1, 0, 0, 1);
    engine.Step();

    EXPECT_NE(dynamic_cast<Engine::RectTransform*>(&object.transform()), nullptr);
    EXPECT_EQ(object.GetComponent<Engine::Graphic>(), &label);
    // The label's alpha 1 times the group's 0.5; red, green and blue stay unscaled.
    EXPECT_EQ(label.drawColor(), Engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(label.text, "1,250");
}

}  // namespace
