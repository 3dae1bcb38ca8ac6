/*
 * Checks the two places a log call reaches: stderr, when the echo is on, and the registered sinks.
 * Stderr is read through gtest's capture, the entries through a LogCapture or small sinks that
 * write into locals. Sinks are registered for the whole process, so one added by hand has to be
 * gone again before the locals it captured go out of scope.
 */
#include "engine/Debug.h"

#include "engine/Object.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Engine::Debug;
using Engine::LogType;

class Named final : public Engine::Object {
public:
    // In the initializer the outer name is the member and the inner one the parameter, which is
    // empty of use after the move.
    explicit Named(std::string name) : name(std::move(name)) {}
    const std::string& Name() const override { return name; }

private:
    std::string name;
};

// The echo switch is process-wide: every test states the echo it needs and leaves the default behind.
class DebugTest : public testing::Test {
protected:
    void SetUp() override { Debug::SetEcho(false); }
    void TearDown() override { Debug::SetEcho(true); }
};

struct LineCase {
    const char* name;
    LogType type;
    bool withContext;
    const char* line;
};

// Test names already say which row failed; print just the name, not the bytes.
void PrintTo(const LineCase& row, std::ostream* out)
{
    *out << row.name;
}

class DebugLineTest : public DebugTest, public testing::WithParamInterface<LineCase> {};

TEST_P(DebugLineTest, EchoesOneLineAndGivesSinksACopyOfTheContext)
{
    const LineCase& row = GetParam();
    Engine::LogCapture capture;
    std::int64_t contextId = 0;
    Debug::SetEcho(true);
    testing::internal::CaptureStderr();
    {
        auto context = std::make_unique<Named>("Shop Button");
        // The id is read here because the object is gone by the time the entry is compared.
        contextId = context->GetInstanceID();
        // A null context must give an entry with an empty name and id 0, and a line without the
        // context suffix.
        const Engine::Object* given = row.withContext ? context.get() : nullptr;
        switch (row.type) {
            case LogType::Log:
                Debug::Log("coins: 5", given);
                break;
            case LogType::Warning:
                Debug::LogWarning("coins: 5", given);
                break;
            case LogType::Error:
                Debug::LogError("coins: 5", given);
                break;
            case LogType::Exception:
                Debug::LogException(std::runtime_error("coins: 5"), given);
                break;
        }
    }  // the context dies before anyone reads the entry
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(row.line) + "\n");

    const auto entries = capture.Entries();
    // Stops the test on a wrong count, since entries[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(entries.size(), 1u) << capture.Dump();
    EXPECT_EQ(entries[0].type, row.type);
    EXPECT_EQ(entries[0].message, "coins: 5");
    EXPECT_EQ(entries[0].contextName, row.withContext ? "Shop Button" : "");
    EXPECT_EQ(entries[0].contextId, row.withContext ? contextId : 0);
}

// A line is prefix, message, then context: Warning gives "Warning: " + "coins: 5" + " (context:
// Shop Button)", while Log has no prefix. The row name becomes part of the test name, so it must
// be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebugLineTest,
    testing::Values(LineCase{"Log", LogType::Log, false, "coins: 5"},
                    LineCase{"LogWithContext", LogType::Log, true, "coins: 5 (context: Shop Button)"},
                    LineCase{"Warning", LogType::Warning, true, "Warning: coins: 5 (context: Shop Button)"},
                    LineCase{"Error", LogType::Error, false, "Error: coins: 5"},
                    LineCase{"Exception", LogType::Exception, true, "Exception: coins: 5 (context: Shop Button)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DebugTest, EchoOffWritesNothingButSinksStillReceive)
{
    Engine::LogCapture capture;
    testing::internal::CaptureStderr();
    Debug::LogError("quiet");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(capture.Contains(LogType::Error, "quiet"));
}

// "a" reaches both sinks in the order they were added, "b" only the second, and "c" neither, which
// leaves exactly three calls.
TEST_F(DebugTest, SinksRunInRegistrationOrderUntilRemoved)
{
    std::vector<std::string> calls;
    const auto first = Debug::AddSink([&](const Engine::LogEntry& entry) { calls.push_back("1:" + entry.message); });
    const auto second = Debug::AddSink([&](const Engine::LogEntry& entry) { calls.push_back("2:" + entry.message); });
    Debug::Log("a");
    Debug::RemoveSink(first);
    Debug::Log("b");
    Debug::RemoveSink(second);
    Debug::RemoveSink(second);  // unknown by now: ignored
    Debug::Log("c");
    EXPECT_EQ(calls, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

// The relay logs from inside its own call. That warning must reach the capture but not come back
// to the relay, or it would go on relaying "relayed relayed hello" and so forth without end.
TEST_F(DebugTest, SinkThatLogsReachesTheOtherSinksWithoutRecursing)
{
    Engine::LogCapture capture;
    int relayCalls = 0;
    const auto relay = Debug::AddSink([&](const Engine::LogEntry& entry) {
        ++relayCalls;
        Debug::LogWarning("relayed " + entry.message);
    });
    Debug::Log("hello");
    Debug::RemoveSink(relay);

    EXPECT_EQ(relayCalls, 1);
    EXPECT_EQ(capture.Messages(LogType::Log), std::vector<std::string>{"hello"});
    EXPECT_EQ(capture.Messages(LogType::Warning), std::vector<std::string>{"relayed hello"});
}

TEST_F(DebugTest, SinkMayRemoveItself)
{
    int calls = 0;
    Debug::SinkId self = 0;
    // The sink captures self by reference because the id exists only once AddSink has returned; a
    // copy would still hold 0.
    self = Debug::AddSink([&](const Engine::LogEntry&) {
        ++calls;
        Debug::RemoveSink(self);  // must not wait for its own call to end
    });
    Debug::Log("one");
    Debug::Log("two");
    EXPECT_EQ(calls, 1);
}

TEST_F(DebugTest, ThrowingSinkIsNotedAndLaterSinksStillReceive)
{
    // Registered before the capture, so each entry meets the throwing sink first. It also stays
    // registered after a throw: two logs give two notes, and they reach stderr although the echo
    // is off.
    const auto thrower = Debug::AddSink([](const Engine::LogEntry&) { throw std::runtime_error("sink broke"); });
    Engine::LogCapture capture;
    testing::internal::CaptureStderr();
    Debug::Log("still here");
    Debug::Log("again");
    const std::string notes = testing::internal::GetCapturedStderr();
    Debug::RemoveSink(thrower);

    EXPECT_EQ(capture.Messages(LogType::Log), (std::vector<std::string>{"still here", "again"}));
    EXPECT_EQ(notes, "Log sink threw: sink broke\nLog sink threw: sink broke\n");
}

TEST_F(DebugTest, LinesFromManyThreadsStayWhole)
{
    constexpr int kThreads = 8;
    constexpr int kLinesPerThread = 200;
    std::set<std::string> expected;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLinesPerThread; ++i) {
            // Every line is unique: a letter from 'a' to 'h' repeated 300 times names the thread
            // and the number names the line, 1600 in all. A mix of two threads' output therefore
            // matches no expected line.
            expected.insert("Warning: " + std::string(300, static_cast<char>('a' + t)) + "#" + std::to_string(i));
        }
    }

    Engine::LogCapture capture;
    Debug::SetEcho(true);
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesPerThread; ++i) {
                Debug::LogWarning(std::string(300, static_cast<char>('a' + t)) + "#" + std::to_string(i));
            }
        });
    }
    // All writers must have finished before the captured text is taken, or late lines would be
    // missing from it.
    for (auto& thread : threads)
        thread.join();
    std::istringstream echoed(testing::internal::GetCapturedStderr());

    std::set<std::string> seen;
    for (std::string line; std::getline(echoed, line);) {
        EXPECT_EQ(expected.count(line), 1u) << "torn or unexpected line: " << line.substr(0, 80);
        seen.insert(line);
    }
    // The loop above rejects torn lines; this catches lost ones.
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(capture.Count(LogType::Warning), expected.size());
}

}  // namespace
