/*
 * Checks how a pack model takes on a pack: its face materials, its name label and its stored
 * metadata. The fixture gives the model five named faces, one extra part and a label with old
 * text, then each test calls SetPacketMetaData and reads the result back through Textures(). All
 * children start with the same plain material, so any child still holding it was left alone.
 */
#include "game/cards/shop/CardPacket.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Material.h"
#include "engine/world/MeshRenderer.h"
#include "game/cards/model/CardPackMetaData.h"
#include "tests/game/cards/CardsWorld.h"

namespace {

using Game::CardPacket;
using Strings = std::vector<std::string>;

// A pack model with the five named faces, a wrapper part that is not a face, and a name label.
class PackModel : public testing::Test {
protected:
    PackModel()
    {
        // The card data is built first because the tests look packs up by id through world.Pack().
        world.Build();
        for (const char* face : CardPacket::kFaceNames)
            Face(face);
        // Added after the faces, so it is the last entry of Textures(), and it must stay plain
        // when the faces change.
        Face("Ribbon");
        packet.packNameLabel = Engine::UiKit::AddLabel(model, "Name", "old");
    }

    Engine::MeshRenderer& Face(const std::string& name)
    {
        // The returned reference is to a component owned by the new child, so it is valid only
        // while the model lives.
        Engine::MeshRenderer& renderer = model.CreateChild(name).AddComponent<Engine::MeshRenderer>();
        renderer.SetMaterial(plain);
        return renderer;
    }
    // Return the main texture's path of each child's material, in child order ("" for none).
    Strings Textures() const
    {
        Strings names;
        // Identity with the shared `plain` pointer decides first; a material that was swapped in
        // is reported by its own name, which for a loaded one is its resource path.
        for (const Engine::MeshRenderer* renderer : model.GetComponentsInChildren<Engine::MeshRenderer>())
            names.push_back(renderer->sharedMaterial() == plain ? "plain" : renderer->sharedMaterial()->name);
        return names;
    }

    // Members are built in declaration order: the model needs the engine of `world`, and the
    // packet needs the model, so this order must be kept.
    GameTests::CardsWorld world;
    std::shared_ptr<Engine::Material> plain = std::make_shared<Engine::Material>();
    Engine::GameObject& model = world.engine.CreateObject("Pack");
    CardPacket& packet = model.AddComponent<CardPacket>();
};

TEST_F(PackModel, EveryFaceShowsThePacksMaterialOfTheLook)
{
    packet.SetPacketMetaData(world.Pack("Ruby"), true);
    // Five faces carry the pack's material and the sixth entry, the ribbon, stays plain.
    EXPECT_EQ(Textures(), (Strings{"Game/Shop/pack_ruby", "Game/Shop/pack_ruby", "Game/Shop/pack_ruby",
                                   "Game/Shop/pack_ruby", "Game/Shop/pack_ruby", "plain"}));
    EXPECT_NE(Engine::Resources::Load<Engine::Material>("Game/Shop/pack_ruby")->mainTexture(), nullptr);
    EXPECT_EQ(packet.packNameLabel->text, "RUBY\nPACK");
    EXPECT_EQ(packet.metaData, world.Pack("Ruby"));

    // The switch is read when a pack is set, so it has to change before the next call; the same
    // model then takes the alternative material.
    world.SetSwitch("isAlternativecards", true);
    packet.SetPacketMetaData(world.Pack("IAP"), false);
    EXPECT_EQ(Textures()[0], "Game/Shop/pack_iap_alt");
    // The false argument empties the label, where true wrote the id in capitals above PACK.
    EXPECT_EQ(packet.packNameLabel->text, "");
}

TEST_F(PackModel, AMaterialThatLoadsNothingLeavesTheFacesAndIsReported)
{
    // The pack is made by hand rather than taken from the catalogue, so its material path can be
    // one that loads nothing.
    auto pack = std::make_shared<Game::CardPackMetaData>();
    pack->id = "Lost";
    pack->packetMaterial = "Game/Shop/none";
    packet.SetPacketMetaData(pack, true);
    // Six is the five faces plus the ribbon: a failed load keeps the old materials, while the
    // label is still updated.
    EXPECT_EQ(Textures(), Strings(6, "plain"));
    EXPECT_EQ(packet.packNameLabel->text, "LOST\nPACK");
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Warning),
              Strings{"CardPacket: pack \"Lost\" has no material \"Game/Shop/none\"."});
}

TEST_F(PackModel, NoPackIsAnErrorAndChangesNothing)
{
    // A valid pack goes first so there is a label text to keep; the null pack then replaces the
    // stored metadata but returns before the label, even though false would have emptied it.
    packet.SetPacketMetaData(world.Pack("Starter"), true);
    packet.SetPacketMetaData(nullptr, false);
    EXPECT_EQ(packet.metaData, nullptr);
    EXPECT_EQ(packet.packNameLabel->text, "STARTER\nPACK");
    EXPECT_EQ(world.engine.Log().Messages(Engine::LogType::Error), Strings{"CardPacket: no pack to show on \"Pack\"."});
}

}  // namespace
