/*
 * Checks that two live objects get different instance ids and that the shared life record outlasts
 * its object and then reads as dead.
 */
#include "engine/Object.h"

#include <gtest/gtest.h>

namespace {

class Named final : public Engine::Object {
public:
    const std::string& Name() const override { return name; }
    std::string name = "n";
};

TEST(ObjectTest, InstanceIdsAreUniqueAndLifeOutlivesObject)
{
    std::shared_ptr<Engine::ObjectLife> life;
    {
        Named a;
        Named b;
        EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
        life = a.Life();
        EXPECT_TRUE(life->alive);
    }
    EXPECT_FALSE(life->alive);
}

}  // namespace
