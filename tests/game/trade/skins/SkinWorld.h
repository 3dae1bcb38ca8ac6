#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/world/Material.h"
#include "game/trade/skins/SkinManager.h"
#include "tests/support/TestEngine.h"

namespace GameTests {

/// Skins for one test: the persistent game scene's `SkinManager` with lists shaped like the shipped ones (each skin
/// with a material of its own, named after its id), and models to dress. The constructor runs a frame in which the
/// manager wakes, rolling the opponent's skins from the engine's seeded random source.
class SkinWorld {
public:
    using Skin = Game::SkinManager::Skin;
    using SkinType = Skin::SkinType;

    /// Return a skin with a fresh material named after `id`.
    [[nodiscard]] static Skin MakeSkin(const std::string& id, SkinType type, Skin::UnlockMethod method, int value = 0,
                                       bool daily = false);
    /// Return the lists: the hands "hand_basic" (COINS 0), "hand_gold" (COINS 2500, INCOME_BOOST), "hand_robot"
    /// (ADS 3), "hand_starter" (ONBOARDING), "hand_daily" (DAILY_REWARD, daily); the backs "back_basic" (COINS 0),
    /// "back_flame" (COINS 1500), "back_neon" (ADS 2), "back_daily" (DAILY_REWARD, daily).
    [[nodiscard]] static std::vector<Game::SkinManager::skinnedObject> StandardLists();

    explicit SkinWorld(Engine::TestEngine& engine,
                       std::vector<Game::SkinManager::skinnedObject> lists = StandardLists());

    /// Return the manager's skin of this id; fails the test when there is none.
    [[nodiscard]] const Skin& Find(const std::string& id) const;
    /// Add a model `name` with a mesh renderer of three slots (border, back, face: the card's layout) and return it;
    /// with `skinned`, a skinned mesh renderer of one slot on a child as well.
    [[nodiscard]] static Engine::GameObject& AddModel(Engine::TestEngine& engine, const std::string& name,
                                                      bool skinned = false);
    /// Return the name of the material in slot `slot` of the model's first renderer of that kind ("" for none).
    [[nodiscard]] static std::string MeshSlot(const Engine::GameObject& model, std::size_t slot);
    [[nodiscard]] static std::string SkinnedSlot(const Engine::GameObject& model);

    Game::SkinManager& manager;
};

}  // namespace GameTests
