/*
 * Tests an observable value: `SetValue` stores and notifies, `Update` only stores and tells
 * whether the value differed, and `SendUpdateEvent` notifies for a value already stored. A
 * subclass logs its virtual hook into the same list as the three events, so the tests can compare
 * the complete order of calls.
 */
#include "framework/core/SmartProperty.h"

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/TestEngine.h"

namespace {

// Records the hook with the events, to show it runs first.
class RecordingProperty final : public Halvern::SmartProperty<int> {
public:
    using SmartProperty::SmartProperty;
    // Must be set before the first notification, because the hook writes through it.
    std::vector<std::string>* log = nullptr;

protected:
    void ValueChange(const int& previous) override { log->push_back("hook " + std::to_string(previous)); }
};

class SmartPropertyTest : public testing::Test {
protected:
    SmartPropertyTest()
    {
        property.log = &seen;
        property.ValueChanged.Connect([this](const int& value) { seen.push_back("changed " + std::to_string(value)); });
        property.ValueChangedFrom.Connect([this](const int& value, const int& previous) {
            seen.push_back("from " + std::to_string(previous) + " to " + std::to_string(value));
        });
        property.SmartPropertyValueChanged.Connect([this](Halvern::ISmartProperty& changed) {
            seen.push_back("property " + std::to_string(std::any_cast<int>(changed.ObjectValue())));
        });
    }

    Engine::TestEngine engine;
    // Declared before `property`, so the list outlives the hook and handlers that write to it.
    std::vector<std::string> seen;
    RecordingProperty property{1};
};

TEST_F(SmartPropertyTest, ADifferentValueNotifiesInOrderAndAnEqualOneNotAtAll)
{
    property.SetValue(1);
    property.SetValue(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"hook 1", "changed 2", "from 1 to 2", "property 2"}));
}

TEST_F(SmartPropertyTest, UpdateIsSilentUntilTheEventIsSent)
{
    EXPECT_FALSE(property.Update(1));
    EXPECT_TRUE(property.Update(5));
    EXPECT_TRUE(seen.empty());
    // The argument is the previous value: the property already holds 5, so the events report a
    // change from 1 to 5.
    property.SendUpdateEvent(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"hook 1", "changed 5", "from 1 to 5", "property 5"}));
}

TEST_F(SmartPropertyTest, TheUntypedSetterRefusesAnotherType)
{
    // With raising off, the refused string does not end the test with an exception, and the value
    // can be checked afterwards.
    Halvern::Test::ThrowingScope scope(false);
    Halvern::ISmartProperty& untyped = property;
    untyped.SetObjectValue(std::any(std::string("7")));
    EXPECT_EQ(property.Value(), 1);
    untyped.SetObjectValue(std::any(7));
    EXPECT_EQ(property.Value(), 7);
    EXPECT_EQ(&untyped.ValueChangedEvent(), &property.SmartPropertyValueChanged);
    EXPECT_EQ(Halvern::SmartProperty<std::string>::ValueOf(nullptr), "");
    EXPECT_EQ(property.ToString(), "7");
}

}  // namespace
