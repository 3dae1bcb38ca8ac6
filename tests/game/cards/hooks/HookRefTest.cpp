/*
 * Checks that a handle typed by an interface follows the life of the engine object behind it. The
 * handle is made from a live component, used to connect and receive a swipe, and then has to read
 * as null once the object is destroyed.
 */
#include "game/cards/hooks/HookRef.h"

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "tests/support/TestEngine.h"

namespace {

class Detector final : public Engine::Behaviour, public Game::ISwipeDetector {
public:
    Game::MulticastEvent<float>& onSwipe() override { return swipes; }

private:
    Game::MulticastEvent<float> swipes;
};

TEST(HookRefTest, ReachesTheObjectByItsInterfaceUntilItIsDestroyed)
{
    Engine::TestEngine engine;
    Engine::GameObject& object = Engine::CreateObject("Swipes");
    Detector& detector = object.AddComponent<Detector>();
    Game::HookRef<Game::ISwipeDetector> handle = detector;
    float seen = 0;
    ASSERT_TRUE(handle);
    handle->onSwipe().Connect([&seen](float amount) { seen = amount; });
    // Raised on the component but connected through the handle, so the value arrives only if both
    // reach the same event.
    detector.onSwipe().Raise(-0.2f);
    EXPECT_FLOAT_EQ(seen, -0.2f);

    Engine::DestroyImmediate(object);
    // The component reference is dead by now, so the checks ask only the handle.
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(HookRefTest, ADefaultOrNullHandleReadsNone)
{
    Engine::TestEngine engine;
    Game::HookRef<Game::ISwipeDetector> unset;
    Game::HookRef<Game::ISwipeDetector> cleared = nullptr;
    EXPECT_EQ(unset.Get(), nullptr);
    EXPECT_FALSE(cleared);
}

}  // namespace
