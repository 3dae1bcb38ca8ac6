/*
 * Checks the desktop attribution SDK through the messages it sends to a named scene object. The
 * fixture puts a recording component on that object; tests call the SDK, step the engine and
 * compare what was recorded. Conversion answers come two seconds of real time after the start,
 * store links one frame after the call. Settings and the install id live in preferences, so they
 * can be written before or between calls. The last group needs no engine and checks how callback
 * text is parsed into a dictionary.
 */
#include "device/DesktopAttributionSdk.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/IMessageReceiver.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "tests/support/TestEngine.h"

namespace {

using Device::DesktopAttributionSdk;
using Engine::LogType;

// Joins method name and payload with a space, so one string comparison checks both the message and
// its content, and the vector keeps their order.
class Receiver final : public Engine::Behaviour, public Engine::IMessageReceiver {
public:
    void OnMessage(const std::string& methodName, const std::string& payload) override
    {
        got.push_back(methodName + " " + payload);
    }

    std::vector<std::string> got;
};

class DesktopAttributionSdkTest : public testing::Test {
protected:
    Engine::TestEngine engine;
    // The object's name must equal the one the tests pass to the SDK, because that name is how an
    // answer finds its receiver. The engine is declared first since this initializer uses it; it
    // is also destroyed last.
    Receiver& receiver = engine.CreateObject("AttributionReceiver").AddComponent<Receiver>();
    DesktopAttributionSdk sdk;
};

struct ConversionCase {
    const char* name;
    // An unset value differs from the text "none": unset still gives the Organic answer, while
    // "none" gives no answer at all.
    std::optional<std::string> setting;  // none: unset
    std::vector<std::string> answer;     // what the receiver hears by 10 s
};

class DesktopAttributionConversionTest : public DesktopAttributionSdkTest,
                                         public testing::WithParamInterface<ConversionCase> {};

TEST_P(DesktopAttributionConversionTest, AnswersFromTheSettingTwoSecondsOfRealTimeAfterTheStart)
{
    if (GetParam().setting) DesktopAttributionSdk::SetConversionData(*GetParam().setting);
    sdk.initSDK("dev-key", "app-id", "AttributionReceiver");
    // Half a second passes between init and start to show which one the delay counts from. Two
    // seconds from init would end 1.5 s after the start, and the check at 1.9 s would catch it.
    engine.Step(0.5);
    sdk.startSDK();
    sdk.startSDK();              // a second start sends nothing more
    engine.StepFrames(19, 0.1);  // 1.9 s after the start
    EXPECT_TRUE(receiver.got.empty());
    // The condition is never true, so this runs to its time limit. That leaves room for a second
    // answer to show up if the repeated start had caused one.
    engine.RunUntil([] { return false; }, 10);
    EXPECT_EQ(receiver.got, GetParam().answer);
}

// The last argument turns the name field into the test's suffix. GoogleTest requires these
// suffixes to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Settings, DesktopAttributionConversionTest,
    testing::Values(ConversionCase{"Unset", std::nullopt, {R"(onConversionDataSuccess {"af_status":"Organic"})"}},
                    ConversionCase{"Campaign",
                                   R"({"af_status":"Non-organic","media_source":"X"})",
                                   {R"(onConversionDataSuccess {"af_status":"Non-organic","media_source":"X"})"}},
                    ConversionCase{"None", "none", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopAttributionSdkTest, TheAnswerWaitsOnRealTimeWhileGameTimeIsFrozen)
{
    // With a scale of 0 game time does not move, so an answer timed by it would not arrive within
    // the three seconds below.
    Engine::Time::timeScale = 0;
    sdk.initSDK("dev-key", "app-id", "AttributionReceiver");
    sdk.startSDK();
    engine.RunUntil([&] { return !receiver.got.empty(); }, 3);
    EXPECT_EQ(receiver.got.size(), 1U);
}

TEST_F(DesktopAttributionSdkTest, AnAnswerDueAfterTheSdkIsGoneIsDropped)
{
    {
        // Leaving this block destroys the SDK while its answer is still two seconds away. The run
        // of three seconds afterwards goes past the due time, so an answer left behind would reach
        // the receiver.
        DesktopAttributionSdk gone;
        gone.initSDK("dev-key", "app-id", "AttributionReceiver");
        gone.startSDK();
    }
    engine.RunUntil([] { return false; }, 3);
    EXPECT_TRUE(receiver.got.empty());
}

TEST_F(DesktopAttributionSdkTest, LogsRevenueAndAdditionalDataButNeverTheKeys)
{
    sdk.initSDK("SECRET-DEV-KEY", "SECRET-APP-ID", "AttributionReceiver");
    sdk.setCustomerUserId("user");
    sdk.startSDK();
    sdk.startAdRevenue();
    sdk.logAdRevenue("X", "ironSource", 0.002, "USD", {{"ad_format", "REWARDED"}, {"ad_unit_name", "Main"}});
    sdk.setAdditionalData({{"lxsdk", "1.44.2 IS"}, {"cp", ","}});
    sdk.updateServerUninstallToken("SECRET-TOKEN");
    // The list is compared whole, so the other calls above must add no line at this log level. The
    // additional data was passed with lxsdk first and is logged with cp first.
    EXPECT_EQ(
        engine.Log().Messages(LogType::Log),
        (std::vector<std::string>{
            R"(Attribution ad revenue: 0.002 USD from X through ironSource {"ad_format":"REWARDED","ad_unit_name":"Main"})",
            R"(Attribution additional data: {"cp":",","lxsdk":"1.44.2 IS"})"}));
    // Runs past the two-second answer, so that whatever is logged on delivery is searched for the
    // keys too.
    engine.RunUntil([] { return false; }, 3);
    EXPECT_EQ(engine.Log().Dump().find("SECRET"), std::string::npos) << engine.Log().Dump();
}

TEST_F(DesktopAttributionSdkTest, TheInstallIdComesFromTheSettingAndStaysTheSame)
{
    EXPECT_EQ(sdk.getAppsFlyerId(), DesktopAttributionSdk::kDefaultId);
    Engine::PlayerPrefs::SetString(DesktopAttributionSdk::kIdPreference, "1650000000000-42");
    EXPECT_EQ(sdk.getAppsFlyerId(), "1650000000000-42");
    // A fresh object gives the same id, which shows that it is read from the preference and not
    // held by one instance.
    EXPECT_EQ(DesktopAttributionSdk().getAppsFlyerId(), "1650000000000-42");
}

TEST_F(DesktopAttributionSdkTest, AStoreLinkIsAnsweredToItsReceiverInTheNextFrame)
{
    sdk.attributeAndOpenStore("com.drosk.Other", "house", {{"af_sub1", "shop"}}, "AttributionReceiver");
    // Nothing may arrive inside the call itself; the answer needs the step that follows.
    EXPECT_TRUE(receiver.got.empty());
    engine.Step();
    EXPECT_EQ(receiver.got,
              std::vector<std::string>{
                  "onOpenStoreLinkGenerated https://play.google.com/store/apps/details?id=com.drosk.Other"});
}

struct DictionaryCase {
    const char* name;
    const char* json;
    // No value means the text was refused, which is not the same as an empty dictionary, the
    // result for "{}".
    std::optional<Device::AttributionDictionary> parsed;
};

class CallbackStringToDictionaryTest : public testing::TestWithParam<DictionaryCase> {};

TEST_P(CallbackStringToDictionaryTest, KeepsEachValueAsJsonAndGivesNoneForAnythingButAnObject)
{
    EXPECT_EQ(Device::IAttributionSdk::CallbackStringToDictionary(GetParam().json), GetParam().parsed);
}

// Values keep their JSON type: 0.5 stays a number, a null keeps its key, and a nested object stays
// a node. Arrays, plain strings, broken text and empty text all give no dictionary, even when an
// array holds a valid object.
INSTANTIATE_TEST_SUITE_P(
    Texts, CallbackStringToDictionaryTest,
    testing::Values(
        DictionaryCase{"Object",
                       R"({"af_status":"Non-organic","is_first_launch":true,"cost":0.5,"campaign":null,"x":{"a":[1]}})",
                       Device::AttributionDictionary{{"af_status", "Non-organic"},
                                                     {"is_first_launch", true},
                                                     {"cost", 0.5},
                                                     {"campaign", nullptr},
                                                     {"x", Engine::JsonNode::parse(R"({"a":[1]})")}}},
        DictionaryCase{"EmptyObject", "{}", Device::AttributionDictionary{}},
        DictionaryCase{"Array", R"([{"af_status":"Organic"}])", std::nullopt},
        DictionaryCase{"Text", R"("Organic")", std::nullopt},
        DictionaryCase{"Broken", R"({"af_status":)", std::nullopt}, DictionaryCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
