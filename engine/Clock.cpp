#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <utility>

namespace Engine {

IClockSource::~IClockSource() = default;

namespace {

/// The device's clock and time zone.
class SystemClockSource final : public IClockSource {
public:
    std::int64_t UtcTicks() override
    {
        using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
        const auto sinceEpoch = std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
        return DateTime::kUnixEpochTicks + sinceEpoch.count();
    }

    std::int64_t LocalOffsetTicks(std::int64_t utcTicks) override
    {
        // Whole seconds, rounded down, so the offset is that of the second the instant falls in.
        std::int64_t seconds = (utcTicks - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
        if ((utcTicks - DateTime::kUnixEpochTicks) % TimeSpan::kTicksPerSecond < 0) --seconds;
        const auto time = static_cast<std::time_t>(seconds);
        std::tm local{};
        if (localtime_r(&time, &local) == nullptr) return 0;  // no zone data for that moment: treat as UTC
        return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond;
    }
};

struct SharedState {
    std::mutex mutex;
    std::shared_ptr<IClockSource> source = std::make_shared<SystemClockSource>();
};

SharedState& State()
{
    static SharedState state;
    return state;
}

/// Return the installed source; the copy keeps it alive while it is read, even if another thread swaps it.
std::shared_ptr<IClockSource> Source()
{
    SharedState& state = State();
    const std::lock_guard lock(state.mutex);
    return state.source;
}

}  // namespace

DateTime Clock::NowUtc()
{
    return DateTime::FromTicks(Source()->UtcTicks(), DateTimeKind::Utc);
}

DateTime Clock::NowLocal()
{
    const std::shared_ptr<IClockSource> source = Source();
    const std::int64_t utc = source->UtcTicks();
    return DateTime::FromTicks(utc + source->LocalOffsetTicks(utc), DateTimeKind::Local);
}

std::int64_t Clock::LocalTicks()
{
    return NowLocal().Ticks();
}

void Clock::SetSource(std::shared_ptr<IClockSource> source)
{
    if (!source) source = std::make_shared<SystemClockSource>();
    SharedState& state = State();
    const std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

void Clock::ResetSource()
{
    SetSource(nullptr);
}

}  // namespace Engine
