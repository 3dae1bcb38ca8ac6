/*
 * Checks that a message sent to an object by name waits for the next frame and then reaches the
 * receivers on that object. The fixture puts two Receiver components on one object; each stores
 * what it hears as "method:payload", so a test sends, steps the engine and compares. Failures on
 * the receiving side end up in the log, not with the sender.
 */
#include "engine/MessageDelivery.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/IMessageReceiver.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;

class Receiver final : public Engine::Behaviour, public Engine::IMessageReceiver {
public:
    void OnMessage(const std::string& methodName, const std::string& payload) override
    {
        // Throws before storing anything, so a failing receiver keeps an empty list.
        if (fail) throw std::runtime_error("receiver failed");
        got.push_back(methodName + ":" + payload);
    }

    bool fail = false;
    std::vector<std::string> got;
};

class MessageDeliveryTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // These references are bound in declaration order: the engine must exist before the object,
    // and the object before its components.
    Engine::GameObject& bridge = engine.CreateObject("Bridge");
    Receiver& first = bridge.AddComponent<Receiver>();
    Receiver& second = bridge.AddComponent<Receiver>();
};

TEST_F(MessageDeliveryTest, AMessageFromAWorkerThreadReachesEveryReceiverInTheNextFrame)
{
    second.enabled = false;  // a disabled receiver still hears its object's messages
    std::thread worker([] { Engine::SendMessageToObject("Bridge", "OnConsent", "granted"); });
    worker.join();
    EXPECT_TRUE(first.got.empty());
    engine.Step();
    EXPECT_EQ(first.got, std::vector<std::string>{"OnConsent:granted"});
    EXPECT_EQ(second.got, std::vector<std::string>{"OnConsent:granted"});
}

TEST_F(MessageDeliveryTest, AFailingReceiverIsLoggedAndTheOthersStillHear)
{
    first.fail = true;
    Engine::SendMessageToObject("Bridge", "OnConsent", "denied");
    engine.Step();
    EXPECT_TRUE(engine.Log().Contains(LogType::Exception, "receiver failed")) << engine.Log().Dump();
    EXPECT_EQ(second.got, std::vector<std::string>{"OnConsent:denied"});
}

TEST_F(MessageDeliveryTest, AMessageForNoActiveObjectIsDroppedWithAWarning)
{
    // An inactive object counts as not found and gives the same warning as a name that no object
    // has.
    bridge.SetActive(false);
    Engine::SendMessageToObject("Bridge", "OnConsent", "granted");
    Engine::SendMessageToObject("Nobody", "OnConsent", "granted");
    engine.Step();
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(
        engine.Log().Messages(LogType::Warning),
        (std::vector<std::string>{"SendMessage: object Bridge not found!", "SendMessage: object Nobody not found!"}));
}

}  // namespace
