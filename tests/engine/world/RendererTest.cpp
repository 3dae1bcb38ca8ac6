/*
 * Checks how renderers share or copy their materials, how their world bounds are found, how the
 * built-in meshes are laid out and how blend shape weights are stored. Reading through the shared
 * accessors gives what is in the slots, while material() and materials() first replace an asset in
 * a slot with an instance owned by that renderer. The fixture puts two renderers beside one shared
 * material so a change can be followed to the right users.
 */
#include "engine/world/Renderer.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/math/Quaternion.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SkinnedMeshRenderer.h"
#include "engine/world/Texture2D.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Material;
using Engine::Vector3;

// The name is what the tests follow, since an instance is named after its source with a suffix.
std::shared_ptr<Material> Named(const char* name)
{
    auto material = std::make_shared<Material>();
    material->name = name;
    return material;
}

class RendererTest : public testing::Test {
protected:
    // The engine comes first because the objects are created from it, and the renderers after the
    // objects that hold them.
    Engine::TestEngine engine;
    Engine::GameObject& card = engine.CreateObject("Card");
    Engine::GameObject& other = engine.CreateObject("Other");
    Engine::MeshRenderer& renderer = card.AddComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer& otherRenderer = other.AddComponent<Engine::MeshRenderer>();
    std::shared_ptr<Material> shared = Named("CardFace");
};

TEST_F(RendererTest, MaterialAccessMakesOneOwnCopyAndLeavesTheSharedAssetAlone)
{
    renderer.SetSharedMaterial(shared);
    otherRenderer.SetSharedMaterial(shared);

    std::shared_ptr<Material> own = renderer.material();
    // The checks below mean nothing if both pointers are the same material, so the test ends here
    // in that case.
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name, "CardFace (Instance)");
    EXPECT_EQ(renderer.material(), own);        // the copy is made once
    EXPECT_EQ(renderer.sharedMaterial(), own);  // and now sits in the slot
    own->SetColor(Engine::Color::red);
    EXPECT_EQ(shared->color(), Engine::Color::white);
    EXPECT_EQ(otherRenderer.sharedMaterial(), shared);

    // Changing the shared asset reaches every renderer that still uses it, not the copy.
    shared->SetFloat("_Glossiness", 0.5f);
    EXPECT_EQ(otherRenderer.sharedMaterial()->GetFloat("_Glossiness"), 0.5f);
    // The copy was made before the change and keeps its own value, the default 0.
    EXPECT_EQ(own->GetFloat("_Glossiness"), 0.0f);
}

TEST_F(RendererTest, MaterialsCopyEverySlotAndAssignmentStoresWhatIsGiven)
{
    auto back = Named("CardBack");
    renderer.SetSharedMaterials({Named("Border"), shared, nullptr});
    const auto copies = renderer.materials();
    // Guards the indexing that follows.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[1]->name, "CardFace (Instance)");
    // An empty slot stays empty; no instance is made for it.
    EXPECT_EQ(copies[2], nullptr);
    EXPECT_EQ(renderer.materials(), copies);

    // Replacing one slot keeps the others' copies; the new material is copied again on access.
    auto slots = renderer.sharedMaterials();
    slots[1] = back;
    // Putting an instance back through the shared setter keeps that very object in its slot.
    renderer.SetSharedMaterials(slots);
    EXPECT_EQ(renderer.sharedMaterials()[1], back);
    EXPECT_EQ(renderer.sharedMaterials()[0], copies[0]);
    EXPECT_EQ(renderer.materials()[1]->name, "CardBack (Instance)");
    // The suffix goes on the instance's name, not on the asset's.
    EXPECT_EQ(back->name, "CardBack");
}

// Asking for one slot by index must copy that slot alone, unlike materials(), which goes through
// them all.
TEST_F(RendererTest, OneSlotsOwnCopyLeavesTheOtherSlotsAsAssigned)
{
    auto border = Named("Border");
    renderer.SetSharedMaterials({border, shared, nullptr});
    std::shared_ptr<Material> back = renderer.material(1);
    ASSERT_NE(back, shared);
    EXPECT_EQ(back->name, "CardFace (Instance)");
    EXPECT_EQ(renderer.material(1), back);
    back->SetMainTexture(Engine::Texture2D::whiteTexture());
    EXPECT_EQ(renderer.sharedMaterials()[0], border);  // the slot beside it is still the asset
    EXPECT_EQ(renderer.sharedMaterials()[1], back);
    // The texture went to the copy, so the asset still has none.
    EXPECT_EQ(shared->mainTexture(), nullptr);
    EXPECT_EQ(renderer.material(2), nullptr);  // empty
    EXPECT_EQ(renderer.material(3), nullptr);  // beyond the slots
}

TEST_F(RendererTest, EmptyRendererHasNoMaterial)
{
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    EXPECT_EQ(renderer.material(), nullptr);
    EXPECT_TRUE(renderer.materials().empty());
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform)
{
    EXPECT_EQ(renderer.bounds().center, Vector3::zero);  // no mesh: a point at the object
    // The mesh comes from the filter on the same object, which may be added after the renderer.
    card.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad(Engine::Vector2(2, 3));
    card.transform().SetPosition(Vector3(10, 0, 0));
    card.transform().SetRotation(Engine::Quaternion::Euler(0, 0, 90));
    card.transform().SetLocalScale(Vector3(2, 2, 2));
    // Read without a Step in between: the bounds follow the transform's present values. The 2 x 3
    // quad turns to 3 x 2, and the scale of 2 makes it 6 x 4.
    const Engine::Bounds box = renderer.bounds();
    EXPECT_NEAR(box.center.x, 10, 1e-4);
    EXPECT_NEAR(box.size().x, 6, 1e-4);  // the 3 high quad turned on its side, doubled
    EXPECT_NEAR(box.size().y, 4, 1e-4);
    EXPECT_NEAR(box.size().z, 0, 1e-4);
}

TEST_F(RendererTest, QuadFacesTheCameraBehindIt)
{
    auto quad = Engine::Mesh::Quad(Engine::Vector2(1, 1));
    // The sub-mesh must exist before it is indexed. One quad is two triangles, so six indices.
    ASSERT_EQ(quad->subMeshCount(), 1);
    ASSERT_EQ(quad->subMeshes[0].size(), 6u);
    for (const Vector3& normal : quad->normals)
        EXPECT_EQ(normal, Vector3::back);
    // Seen from -z (x right, y up) the first triangle winds clockwise: its signed area is negative.
    const auto& t = quad->subMeshes[0];
    const Vector3 a = quad->vertices[static_cast<std::size_t>(t[0])];
    const Vector3 b = quad->vertices[static_cast<std::size_t>(t[1])];
    const Vector3 c = quad->vertices[static_cast<std::size_t>(t[2])];
    // Twice the signed area of the triangle. For a (0, 0), b (0, 1), c (1, 0), going up and then
    // right, it is 0 x 0 - 1 x 1 = -1, which is clockwise.
    EXPECT_LT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0.0f);
    EXPECT_EQ(Engine::Mesh::Slab(Vector3(1, 1, 0.1f))->subMeshCount(), 3);
}

TEST(SkinnedMeshRendererTest, BlendShapeWeightsByIndexOfTheMesh)
{
    Engine::TestEngine engine;
    auto& face = engine.CreateObject("Face").AddComponent<Engine::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Engine::Mesh>();
    // The number of names sets the valid indices, here 0..2.
    mesh->blendShapeNames = {"Sad", "Happy", "Angry"};
    face.sharedMesh = mesh;
    // A weight that was never set reads as 0, with no need to set the lower indices first.
    EXPECT_EQ(face.GetBlendShapeWeight(2), 0.0f);
    face.SetBlendShapeWeight(1, 100.0f);
    face.SetBlendShapeWeight(2, 37.5f);
    EXPECT_EQ(face.GetBlendShapeWeight(1), 100.0f);
    EXPECT_EQ(face.GetBlendShapeWeight(2), 37.5f);
    EXPECT_EQ(face.GetBlendShapeWeight(0), 0.0f);

    // The first index past the end is refused with an error, and reading it back gives 0.
    face.SetBlendShapeWeight(3, 50.0f);
    EXPECT_EQ(face.GetBlendShapeWeight(3), 0.0f);
    EXPECT_TRUE(engine.Log().Contains(Engine::LogType::Error,
                                      "SetBlendShapeWeight: blend shape index 3 is out of range; the mesh has 3 "
                                      "blend shapes"));
}

}  // namespace
