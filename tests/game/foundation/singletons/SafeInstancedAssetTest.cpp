/*
 * Checks that an asset singleton is loaded from the resource named after its type, is kept once
 * found, and gives null with a logged error when the resource is absent.
 */
#include "game/foundation/singletons/SafeInstancedAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/LogType.h"
#include "engine/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

class Tuning final : public Game::SafeInstancedAsset<Tuning> {
public:
    // This name serves both as the resource to look up and as the type named in the error.
    static constexpr const char* kTypeName = "Tuning";
    int level = 0;
};

TEST(SafeInstancedAssetTest, WithoutTheResourceAnErrorNamesTheTypeAndNothingIsAnswered)
{
    Engine::TestEngine engine;
    EXPECT_EQ(Tuning::instance(), nullptr);
    EXPECT_EQ(engine.Log().Messages(Engine::LogType::Error),
              std::vector<std::string>{"SafeInstancedAsset: no asset of type Tuning was found in the resources"});
}

TEST(SafeInstancedAssetTest, TheResourceNamedAfterTheTypeIsLoadedOnce)
{
    Engine::TestEngine engine;
    auto registered = std::make_shared<Tuning>();
    registered->level = 3;
    Engine::Resources::Register<Tuning>("Tuning", registered);
    EXPECT_EQ(Tuning::instance(), registered);
    // Another asset now sits under the same name. A second lookup would return it, so getting the
    // first one again proves that the loaded asset was kept.
    Engine::Resources::Register<Tuning>("Tuning", std::make_shared<Tuning>());
    EXPECT_EQ(Tuning::instance(), registered);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
