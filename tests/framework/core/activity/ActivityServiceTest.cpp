/*
 * Tests an activity service that counts enters and exits, so that nested users share one activity.
 * An enter is answered at once here, while an exit's callback is held until the count is back at 0
 * and then answered in the order of the exits. The callbacks write into a journal, and the engine
 * log shows which path the service took. An exit with no enter is answered with false before the
 * error is raised or logged.
 */
#include "framework/core/activity/ActivityService.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "tests/framework/core/QuietCore.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;

class ActivityServiceTest : public testing::Test {
protected:
    ActivityServiceTest()
    {
        service.Initialize();
        EXPECT_TRUE(service.IsInitialized());
    }

    // Return a callback that writes "<name>:<result>" into the journal.
    Halvern::IActivityService::Callback Note(std::string name)
    {
        return [this, name](bool success) { journal.push_back(name + ":" + (success ? "true" : "false")); };
    }

    // The order of these members matters: `QuietCore` has to be made after the engine, and the
    // service comes after both, so it is also destroyed before them.
    Engine::TestEngine engine;
    Halvern::Test::QuietCore core;
    Halvern::ActivityService service;
    std::vector<std::string> journal;
};

TEST_F(ActivityServiceTest, OnlyTheLastExitLeavesAndAnswersEveryWaitingExit)
{
    service.Enter(true, Note("enter1"));
    EXPECT_EQ(journal, std::vector<std::string>{"enter1:true"});
    service.Enter(true, Note("enter2"));  // already in: answered at once
    EXPECT_EQ(journal, (std::vector<std::string>{"enter1:true", "enter2:true"}));

    service.Exit(true, Note("exit1"));
    EXPECT_TRUE(service.IsEntered());
    EXPECT_EQ(journal.size(), 2u);  // held until the last exit
    // The hide message belongs to the real exit, so its absence shows that the first exit only
    // lowered the count from 2 to 1.
    EXPECT_FALSE(
        engine.Log().Contains(LogType::Log, "Activity cannot hide ActivityWindow. Reporting successful hide anyways."));

    service.Exit(true, Note("exit2"));
    EXPECT_FALSE(service.IsEntered());
    EXPECT_EQ(journal, (std::vector<std::string>{"enter1:true", "enter2:true", "exit1:true", "exit2:true"}));
    EXPECT_TRUE(
        engine.Log().Contains(LogType::Log, "Activity cannot hide ActivityWindow. Reporting successful hide anyways."));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "Activity was already entered. Raising entered state to '2'"));
    EXPECT_TRUE(engine.Log().Contains(LogType::Log, "Activity entered state released. Current entered state is '1'"));
}

TEST_F(ActivityServiceTest, TheShortFormsEnterAndExitWithoutCallbacks)
{
    service.Enter();
    service.Enter([this](bool success) { journal.push_back(success ? "in" : "refused"); });
    // Two enters need two exits, with or without the flag. Only the second enter passed a
    // callback, so the journal ends with a single entry.
    service.Exit(false);
    service.Exit();
    EXPECT_FALSE(service.IsEntered());
    EXPECT_EQ(journal, std::vector<std::string>{"in"});
}

TEST_F(ActivityServiceTest, AnExitWithoutAnEnterIsRaisedWhenExceptionsAreOn)
{
    Halvern::Test::ThrowingScope throwing(true);
    std::optional<std::string> raised;
    // If nothing is thrown, `raised` stays empty and the comparison below fails, so a missing
    // exception does not go unnoticed.
    try {
        service.Exit(true, Note("exit"));
    } catch (const Halvern::Exception& error) {
        raised = error.what();
    }
    EXPECT_EQ(raised, "Trying to exit Activity when it was not entered");
    EXPECT_EQ(journal, std::vector<std::string>{"exit:false"});  // told before the error
    EXPECT_FALSE(service.IsEntered());
}

TEST_F(ActivityServiceTest, AnExitWithoutAnEnterIsOnlyReportedWhenExceptionsAreOff)
{
    Halvern::Test::ThrowingScope throwing(false);
    service.Exit(true, Note("exit"));
    EXPECT_EQ(journal, std::vector<std::string>{"exit:false"});
    EXPECT_TRUE(engine.Log().Contains(LogType::Error,
                                      "Exception has not been thrown! Trying to exit Activity when it was not entered"))
        << engine.Log().Dump();
    // The path that leaves the activity must not run for an exit that had nothing to leave.
    EXPECT_FALSE(
        engine.Log().Contains(LogType::Log, "Activity cannot hide ActivityWindow. Reporting successful hide anyways."));

    service.Enter(true, Note("enter"));  // the count stayed at 0: one enter and one exit balance again
    service.Exit(true, Note("exit2"));
    EXPECT_FALSE(service.IsEntered());
    EXPECT_EQ(journal, (std::vector<std::string>{"exit:false", "enter:true", "exit2:true"}));
}

}  // namespace
