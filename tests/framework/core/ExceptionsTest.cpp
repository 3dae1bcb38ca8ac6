/*
 * Checks whether Exceptions::Throw raises its error or only reports it, depending on the
 * throwExceptions value of a diagnostics tree. A test calls Initialize, changes the tree through
 * Patch where needed, and lets Raises probe the current state. The state belongs to the whole
 * process, so the fixture holds a ThrowingScope around it.
 */
#include "framework/core/Exceptions.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Exception.h"
#include "framework/core/PropertyTree.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Exceptions;
using Halvern::PropertyTree;

// False means that Throw returned normally. An error of another type is not caught here and would
// fail the calling test.
bool Raises()
{
    try {
        Exceptions::Throw(Halvern::InvalidOperationError("boom"));
    } catch (const Halvern::InvalidOperationError&) {
        return true;
    }
    return false;
}

class ExceptionsTest : public testing::Test {
protected:
    // Patch the diagnostics tree the way a remote configuration patch reaches it.
    void Patch(const std::string& text)
    {
        PropertyTree patch;
        patch.AddProperty("throwExceptions", text);
        diagnostics.Update(patch);
    }

    Engine::TestEngine engine;
    Halvern::Test::ThrowingScope restore{false};  // leaves the process as it found it
    PropertyTree diagnostics;
};

TEST_F(ExceptionsTest, WithoutADiagnosticsTreeExceptionsAreOnForGood)
{
    Exceptions::Initialize(nullptr);
    EXPECT_TRUE(Raises());
    Patch("false");  // a tree nobody follows
    EXPECT_TRUE(Raises());
}

TEST_F(ExceptionsTest, APatchToFalseStopsRaisingAtOnceAndReports)
{
    diagnostics.AddProperty("throwExceptions", "true");
    Exceptions::Initialize(&diagnostics);
    ASSERT_TRUE(Raises());
    std::vector<std::string> wouldThrow;
    auto handler = Engine::MakeDelegate<const std::exception&>(
        [&](const std::exception& error) { wouldThrow.emplace_back(error.what()); });
    // The handler captures a local vector by reference, so it has to be removed before this test
    // returns; Remove is given the same delegate.
    Exceptions::WouldThrow.Add(handler);

    Patch("FALSE");
    const bool raisedWhenOff = Raises();
    Patch("True");
    const bool raisedWhenOn = Raises();
    Exceptions::WouldThrow.Remove(handler);

    EXPECT_FALSE(raisedWhenOff);
    EXPECT_TRUE(raisedWhenOn);
    EXPECT_EQ(wouldThrow, std::vector<std::string>{"boom"});
    // Only the Throw between the two patches is reported; the ones that raised leave no line in
    // the log.
    EXPECT_EQ(engine.Log().Messages(LogType::Error), std::vector<std::string>{"Exception has not been thrown! boom"});
}

TEST_F(ExceptionsTest, AMissingValueMeansOnAndALaterPatchOfItIsFollowed)
{
    Exceptions::Initialize(&diagnostics);
    EXPECT_TRUE(Raises());
    // The property does not exist yet, so this patch adds it instead of changing a value that was
    // there at Initialize.
    Patch("false");
    EXPECT_FALSE(Raises());
}

TEST_F(ExceptionsTest, DeinitializeStopsFollowingTheTree)
{
    diagnostics.AddProperty("throwExceptions", "true");
    Exceptions::Initialize(&diagnostics);
    Exceptions::Deinitialize();
    Patch("false");
    EXPECT_TRUE(Raises());
}

}  // namespace
