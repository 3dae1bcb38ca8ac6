#include "framework/core/utility/Performance.h"

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "framework/core/Log.h"

namespace Halvern::Utility {

namespace {

// A frame at 60 frames a second as the single-precision value it has always been divided by, then widened.
constexpr double kFrameSeconds = static_cast<double>(1.0f / 60.0f);
constexpr double kTicksPerSecond = 10'000'000.0;

struct Timers {
    std::map<std::string, std::int64_t> executions;
    bool resetOnShutdown = false;  // the running engine forgets them when it ends
};

Timers& State()
{
    static Timers timers;
    return timers;
}

std::map<std::string, std::int64_t>& Executions()
{
    return State().executions;
}

}  // namespace

void Performance::StartExecution(const std::string& key)
{
    auto& executions = Executions();
    if (executions.contains(key)) {
        HALVERN_LOG.InfoFormat("The key {0} already is measured. ignoring", key);
        return;
    }
    // Timers belong to one engine run: forget them when it ends, like the rest of its state.
    if (!State().resetOnShutdown && ::Engine::IsRunning()) {
        State().resetOnShutdown = true;
        ::Engine::OnShutdown([] { State() = Timers(); });
    }
    executions.emplace(key, ::Engine::Clock::NowUtc().Ticks());
}

void Performance::EndExecution(const std::string& key)
{
    auto& executions = Executions();
    const auto started = executions.find(key);
    if (started == executions.end()) {
        HALVERN_LOG.InfoFormat("The key {0} already not being currently measured. ignoring", key);
        return;
    }
    const double seconds = static_cast<double>(::Engine::Clock::NowUtc().Ticks() - started->second) / kTicksPerSecond;
    executions.erase(started);
    HALVERN_LOG.InfoFormat("Execution of {0} ended. Measured time: {1}. Approx: {2} 60FPS frames", key, seconds,
                           seconds / kFrameSeconds);
}

const std::map<std::string, std::int64_t>& Performance::RegisteredExecutions()
{
    return Executions();
}

}  // namespace Halvern::Utility
