/*
 * Checks the game objects that native code addresses by name: creating them, finding them again,
 * delivering messages to them and removing them. The tests request a receiver component through
 * `NativeProxyUtility` and advance the engine with `Step`, because waking, message delivery and
 * destruction take effect only in the next frame. State is therefore often checked both before and
 * after a step.
 */
#include "framework/core/native/NativeProxyUtility.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/IMessageReceiver.h"
#include "engine/MessageDelivery.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Native::NativeProxyUtility;

// A receiver as a native SDK bridge has: it notes its own wake-up and every message it gets.
class SdkCallbacks final : public Engine::Behaviour, public Engine::IMessageReceiver {
public:
    void OnMessage(const std::string& methodName, const std::string& payload) override
    {
        // Joins both parts into one string, such as "OnAdLoaded(interstitial)", so a single
        // comparison covers method and payload.
        messages.push_back(methodName + "(" + payload + ")");
    }

    bool awake = false;
    std::vector<std::string> messages;

protected:
    void Awake() override { awake = true; }
};

// Has no behaviour; its distinct type lets the test recognize the additional component.
class Helper final : public Engine::Behaviour {};

class NativeProxyUtilityTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

TEST_F(NativeProxyUtilityTest, ASecondRequestGivesTheSameReceiverMadeInactiveForItsInitializer)
{
    int initialized = 0;
    // Runs while the object is still inactive, so a receiver can be set up before its `Awake`. A
    // failing `ASSERT` in here leaves only the lambda, not the test.
    const NativeProxyUtility::Initializer<SdkCallbacks> initializer =
        [&](SdkCallbacks& proxy, const std::vector<Engine::Component*>& components) {
            ++initialized;
            EXPECT_FALSE(proxy.gameObject().activeSelf());
            EXPECT_FALSE(proxy.awake);
            ASSERT_EQ(components.size(), 3u);  // transform, the receiver, the additional component
            EXPECT_EQ(components[1], &proxy);
            EXPECT_NE(dynamic_cast<Helper*>(components[2]), nullptr);
        };
    SdkCallbacks& first = NativeProxyUtility::GetOrAddNativeProxy<SdkCallbacks, Helper>("AdsCallbacks", initializer);
    SdkCallbacks& second = NativeProxyUtility::GetOrAddNativeProxy<SdkCallbacks, Helper>("AdsCallbacks", initializer);
    EXPECT_EQ(&first, &second);
    // Two requests but one run: the initializer is called on creation, not when an existing
    // receiver is returned.
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(first.gameObject().activeSelf());
    engine.Step();  // activated between frames: it wakes in the next one
    EXPECT_TRUE(first.awake);

    Engine::GameObject& parent = NativeProxyUtility::NativeProxyParent();
    EXPECT_EQ(parent.name, "NativeProxyParent");
    EXPECT_EQ(first.transform().parent(), &parent.transform());
    // The parent lives in the scene that survives scene loads, and so do the receivers below it.
    EXPECT_EQ(parent.scene().name(), "DontDestroyOnLoad");
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<SdkCallbacks>("AdsCallbacks"), &first);
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<SdkCallbacks>("Other"), nullptr);
}

TEST_F(NativeProxyUtilityTest, NativeCodeReachesTheReceiverByNameInTheNextFrame)
{
    SdkCallbacks& proxy = NativeProxyUtility::GetOrAddNativeProxy<SdkCallbacks>("AdsCallbacks");
    Engine::SendMessageToObject("AdsCallbacks", "OnAdLoaded", "interstitial");
    // Sending only queues the message; nothing arrives before the step.
    EXPECT_TRUE(proxy.messages.empty());
    engine.Step();
    EXPECT_EQ(proxy.messages, std::vector<std::string>{"OnAdLoaded(interstitial)"});
}

TEST_F(NativeProxyUtilityTest, ARemovedReceiverIsDestroyedAndMadeAfreshOnTheNextRequest)
{
    SdkCallbacks& proxy = NativeProxyUtility::GetOrAddNativeProxy<SdkCallbacks>("AdsCallbacks");
    // Unlike the plain reference `proxy`, which must not be used after the step, this one can tell
    // that its object has been destroyed.
    const Engine::Ref<SdkCallbacks> old(proxy);
    NativeProxyUtility::RemoveNativeProxy<SdkCallbacks>("AdsCallbacks");
    // The name is free at once, although the object itself is destroyed only in the following
    // step.
    EXPECT_EQ(NativeProxyUtility::GetNativeProxy<SdkCallbacks>("AdsCallbacks"), nullptr);
    engine.Step();
    EXPECT_FALSE(old);
    NativeProxyUtility::RemoveNativeProxy<SdkCallbacks>("AdsCallbacks");  // nothing left to remove

    Engine::Destroy(NativeProxyUtility::NativeProxyParent());  // a scene tool may even remove the parent
    engine.Step();
    SdkCallbacks& fresh = NativeProxyUtility::GetOrAddNativeProxy<SdkCallbacks>("AdsCallbacks");
    // The request has to create a new parent as well, since the former one was destroyed above.
    EXPECT_EQ(fresh.transform().parent(), &NativeProxyUtility::NativeProxyParent().transform());
    EXPECT_TRUE(fresh.messages.empty());
}

}  // namespace
