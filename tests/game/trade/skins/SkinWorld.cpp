/*
 * Builds the skins, the manager and the models that the skin tests work on. Materials carry
 * telling names, a skin's id or "template_...", so a test can see what a model wears by reading
 * the name in a renderer's slot. The constructor passes the lists to a manager that is woken only
 * after it has them, and the engine keeps the objects, so a SkinWorld merely refers to them.
 */
#include "tests/game/trade/skins/SkinWorld.h"

#include <gtest/gtest.h>

#include "engine/world/MeshRenderer.h"
#include "engine/world/SkinnedMeshRenderer.h"

namespace GameTests {

namespace {

using Skin = Game::SkinManager::Skin;

// Makes a new material on each call, so two skins never share one even if their names are equal.
std::shared_ptr<Engine::Material> Named(const std::string& name)
{
    auto material = std::make_shared<Engine::Material>();
    material->name = name;
    return material;
}

Game::SkinManager& MakeManager(Engine::TestEngine& engine, std::vector<Game::SkinManager::skinnedObject> lists)
{
    // Created inactive so that adding the component does not wake it yet. The manager rolls when
    // it wakes and would otherwise find no lists.
    Engine::GameObject& object = engine.CreateObject("SkinManager", false);
    auto& manager = object.AddComponent<Game::SkinManager>();
    manager.skinnedObjects = std::move(lists);
    object.SetActive(true);
    engine.Step();  // it wakes
    return manager;
}

std::string NameOf(const Engine::Renderer* renderer, std::size_t slot)
{
    // A missing renderer, a slot past the end and an empty slot all read as "". With three
    // materials, slots 0 to 2 are valid and 3 gives "".
    if (renderer == nullptr || slot >= renderer->sharedMaterials().size()) return "";
    const std::shared_ptr<Engine::Material>& material = renderer->sharedMaterials()[slot];
    return material ? material->name : "";
}

}  // namespace

// The icon, the ability and its description are left at their defaults; callers that need them set
// them afterwards.
Skin SkinWorld::MakeSkin(const std::string& id, SkinType type, Skin::UnlockMethod method, int value, bool daily)
{
    Skin skin;
    skin.ID = id;
    skin.skinType = type;
    skin.material = Named(id);
    skin.unlockMethod = method;
    skin.value = value;
    skin.isDailyRewardUnlock = daily;
    return skin;
}

std::vector<Game::SkinManager::skinnedObject> SkinWorld::StandardLists()
{
    using Method = Skin::UnlockMethod;
    // Built apart from the others because MakeSkin takes no ability.
    Skin gold = MakeSkin("hand_gold", SkinType::HAND, Method::COINS, 2500);
    gold.specialAbility = Skin::SpecialAbility::INCOME_BOOST;
    gold.abilityDescription = "+10% trade income";
    return {{.type = SkinType::HAND,
             .skins = {MakeSkin("hand_basic", SkinType::HAND, Method::COINS), gold,
                       MakeSkin("hand_robot", SkinType::HAND, Method::ADS, 3),
                       MakeSkin("hand_starter", SkinType::HAND, Method::ONBOARDING),
                       MakeSkin("hand_daily", SkinType::HAND, Method::DAILY_REWARD, 0, true)}},
            {.type = SkinType::CARD,
             .skins = {MakeSkin("back_basic", SkinType::CARD, Method::COINS),
                       MakeSkin("back_flame", SkinType::CARD, Method::COINS, 1500),
                       MakeSkin("back_neon", SkinType::CARD, Method::ADS, 2),
                       MakeSkin("back_daily", SkinType::CARD, Method::DAILY_REWARD, 0, true)}}};
}

SkinWorld::SkinWorld(Engine::TestEngine& engine, std::vector<Game::SkinManager::skinnedObject> lists)
    : manager(MakeManager(engine, std::move(lists)))
{
}

const Skin& SkinWorld::Find(const std::string& id) const
{
    for (const auto& list : manager.skinnedObjects) {
        if (const Skin* skin = list.Find(id)) return *skin;
    }
    // Records a failure without stopping the test, so a skin still has to be returned. The
    // fallback needs a first list with at least one skin.
    ADD_FAILURE() << "no skin " << id;
    return manager.skinnedObjects.front().skins.front();
}

Engine::GameObject& SkinWorld::AddModel(Engine::TestEngine& engine, const std::string& name, bool skinned)
{
    Engine::GameObject& model = engine.CreateObject(name);
    // The slot order is what tests index by: 0 border, 1 back, 2 face. The names differ from all
    // skin ids, so an undressed slot can be told apart.
    model.AddComponent<Engine::MeshRenderer>().SetSharedMaterials(
        {Named("template_border"), Named("template_back"), Named("template_face")});
    // Goes on a child, so the model has its two kinds of renderer on different objects and a skin
    // has to be searched for below the root.
    if (skinned)
        model.CreateChild("Skin").AddComponent<Engine::SkinnedMeshRenderer>().SetSharedMaterial(Named("template_skin"));
    return model;
}

std::string SkinWorld::MeshSlot(const Engine::GameObject& model, std::size_t slot)
{
    return NameOf(model.GetComponentInChildren<Engine::MeshRenderer>(), slot);
}

std::string SkinWorld::SkinnedSlot(const Engine::GameObject& model)
{
    return NameOf(model.GetComponentInChildren<Engine::SkinnedMeshRenderer>(), 0);
}

}  // namespace GameTests
