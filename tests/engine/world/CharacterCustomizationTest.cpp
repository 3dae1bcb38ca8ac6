/*
 * Checks that applying a look to a figure switches its part objects, scales its body and colours
 * its skin and hair renderers. The fixture wires a small figure by hand, then the tests fill a
 * look, apply it once or twice and read the result from the scene objects. They also read back the
 * look the figure keeps, which can differ from the one passed in because values are clamped.
 */
#include "engine/world/CharacterCustomization.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::CharacterCustomization;
using Slot = CharacterCustomization::Slot;

// A figure with three hats and two shirts, a body, and a skin and a hair renderer.
class CharacterCustomizationTest : public testing::Test {
protected:
    // The body runs after all members are initialised, so the engine, root and figure already
    // exist here. A part's position in its slot's list is its preset number.
    CharacterCustomizationTest()
    {
        for (int i = 0; i < 3; ++i)
            figure.parts[static_cast<std::size_t>(Slot::Hat)].emplace_back(root.CreateChild("Hat" + std::to_string(i)));
        for (int i = 0; i < 2; ++i)
            figure.parts[static_cast<std::size_t>(Slot::Shirt)].emplace_back(
                root.CreateChild("Shirt" + std::to_string(i)));
        Engine::GameObject& torso = root.CreateChild("Body");
        // Three different scales let a test tell widening in x and z from a change of height.
        torso.transform().SetLocalScale({0.5f, 1, 0.4f});
        figure.body = torso.transform();
        figure.skinRenderers.emplace_back(Renderer(torso));
        figure.hairRenderers.emplace_back(Renderer(root.CreateChild("Hair")));
        // By this first step the parts, body and renderers are assigned, so a component waking now
        // finds them in place.
        engine.Step();
    }

    static Engine::MeshRenderer& Renderer(Engine::GameObject& object)
    {
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        // Each renderer gets a material of its own, so the skin colour cannot reach the hair
        // through a shared one.
        renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Unlit/Color"));
        return renderer;
    }

    // Reads the part's own active flag, not whether its parents are active. The index must be
    // within the slot's list, since nothing here checks it.
    [[nodiscard]] bool Shown(Slot slot, int index) const
    {
        return figure.parts[static_cast<std::size_t>(slot)][static_cast<std::size_t>(index)]->activeSelf();
    }

    Engine::TestEngine engine;
    Engine::GameObject& root = engine.CreateObject("Figure");
    CharacterCustomization& figure = root.AddComponent<CharacterCustomization>();
};

TEST_F(CharacterCustomizationTest, ALookShowsOnePresetPerSlotWidensTheBodyAndColours)
{
    EXPECT_EQ(figure.PresetCount(Slot::Hat), 3);
    EXPECT_EQ(figure.PresetCount(Slot::Beard), 0);
    CharacterCustomization::Look look;
    look.SetPreset(Slot::Hat, 1);
    look.SetPreset(Slot::Shirt, 0);
    look.bodyFat = 50;
    look.muscles = 100;
    look.skinColor = {0.74f, 0.49f, 0.41f, 1};
    look.hairColor = {0.25f, 0.15f, 0.06f, 1};
    figure.Apply(look);
    EXPECT_FALSE(Shown(Slot::Hat, 0));
    EXPECT_TRUE(Shown(Slot::Hat, 1));
    EXPECT_FALSE(Shown(Slot::Hat, 2));
    EXPECT_TRUE(Shown(Slot::Shirt, 0));
    EXPECT_FALSE(Shown(Slot::Shirt, 1));
    // 1 + 0.4 x 0.5 + 0.2 x 1 of the built width; the height stays.
    EXPECT_FLOAT_EQ(figure.body->localScale().x, 0.5f * 1.4f);
    EXPECT_FLOAT_EQ(figure.body->localScale().y, 1);
    EXPECT_FLOAT_EQ(figure.body->localScale().z, 0.4f * 1.4f);
    EXPECT_EQ(figure.skinRenderers[0]->material()->color(), look.skinColor);
    EXPECT_EQ(figure.hairRenderers[0]->material()->color(), look.hairColor);
    EXPECT_EQ(figure.look(), look);

    // A second look starts from the built body, not the widened one.
    figure.Apply(CharacterCustomization::Look{});
    // Scaling the widened body again would leave 0.7 here instead of 0.5.
    EXPECT_FLOAT_EQ(figure.body->localScale().x, 0.5f);
    EXPECT_FALSE(Shown(Slot::Hat, 1));
}

// Three hats make 0..2 the valid presets, so 3 is the first one outside. It hides the whole slot
// instead of falling back to the nearest hat, and the rest of the look is still applied.
TEST_F(CharacterCustomizationTest, APresetOutsideTheSlotShowsNoneWithAWarning)
{
    CharacterCustomization::Look look;
    look.SetPreset(Slot::Hat, 3);
    look.bodyFat = 250;
    figure.Apply(look);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(Shown(Slot::Hat, i));
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Warning,
                                      "CharacterCustomization on 'Figure': no hat preset 3 of 3; none is shown."));
    EXPECT_EQ(figure.look().bodyFat, 100);  // clamped
}

}  // namespace
