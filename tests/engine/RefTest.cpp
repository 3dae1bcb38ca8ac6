/*
 * Checks that a Ref, its base-class copy and a static InstanceSlot all follow one component while
 * it lives, and read as none once its game object has been destroyed.
 */
#include "engine/Ref.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/InstanceSlot.h"
#include "tests/support/TestEngine.h"

namespace {

class Manager : public Engine::Behaviour {
public:
    static inline Engine::InstanceSlot<Manager> instance;
    int score = 0;

protected:
    void Awake() override { instance = *this; }
};

TEST(RefTest, HandlesAndInstanceSlotsReadNoneOnceTheObjectDies)
{
    Engine::TestEngine engine;
    Manager& manager = engine.CreateObject("Manager").AddComponent<Manager>();
    Engine::Ref<Manager> ref(manager);
    Engine::Ref<Engine::Behaviour> base = ref;  // converts to a base handle
    engine.Step();
    ASSERT_TRUE(Manager::instance);
    Manager::instance->score = 3;
    EXPECT_EQ(ref->score, 3);
    EXPECT_TRUE(base == ref);

    Engine::Destroy(manager.gameObject());
    engine.Step();
    EXPECT_FALSE(Manager::instance);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(base);
    // Dereferencing a dead handle throws, whereas Get and the bool test above report the death
    // without an exception.
    EXPECT_THROW((void)ref->score, Engine::MissingReferenceError);
}

}  // namespace
