/*
 * Checks a material's named properties, its keywords and its copy behaviour. The tests need no
 * running engine: they set values on a material and read them back, including values that were
 * never set.
 */
#include "engine/world/Material.h"

#include <gtest/gtest.h>

#include "engine/world/RenderTexture.h"

namespace {

using Engine::Material;

TEST(MaterialTest, PropertiesByKindWithNeutralDefaults)
{
    Material material("Unlit/Texture");
    EXPECT_EQ(material.shaderName, "Unlit/Texture");
    // The main colour exists from the start and is white, while other unset properties read as a
    // neutral default and do not count as present.
    EXPECT_EQ(material.color(), Engine::Color::white);
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_FALSE(material.HasProperty("_MainTex"));
    EXPECT_EQ(material.GetColor("_EmissionColor"), Engine::Color());
    EXPECT_EQ(material.GetFloat("_Cutoff"), 0.0f);

    auto texture = std::make_shared<Engine::RenderTexture>(4, 4);
    material.SetMainTexture(texture);
    material.SetTexture("_DetailTex", texture);
    material.SetInt("_Mode", 3);
    EXPECT_EQ(material.mainTexture(), texture);
    EXPECT_EQ(material.GetInt("_Mode"), 3);
    // Names come back sorted, not in the order they were set.
    EXPECT_EQ(material.GetTexturePropertyNames(), (std::vector<std::string>{"_DetailTex", "_MainTex"}));
    // Setting null removes the property instead of storing an empty one.
    material.SetMainTexture(nullptr);
    EXPECT_FALSE(material.HasProperty("_MainTex"));
}

TEST(MaterialTest, KeywordsAreASetAndCopiesAreIndependent)
{
    Material material;
    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("_ALPHATEST_ON");
    material.EnableKeyword("");
    // The repeated keyword is kept once, and the list is sorted.
    EXPECT_EQ(material.shaderKeywords(), (std::vector<std::string>{"_ALPHATEST_ON", "_EMISSION"}));

    Material copy(material);
    copy.DisableKeyword("_EMISSION");
    // Changes on the copy must reach neither the keywords nor the colours of the material it was
    // made from.
    copy.SetColor(Engine::Color::red);
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(copy.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(material.color(), Engine::Color::white);
}

}  // namespace
