#include "game/trade/spin/LocalClock.h"

#include <cctype>

#include "engine/Clock.h"
#include "engine/runtime/DateTimeText.h"

namespace Game {

namespace {

// "MM/dd/yyyy HH:mm:ss": 'd' for a digit, anything else for itself.
constexpr std::string_view kDateShape = "dd/dd/dddd dd:dd:dd";

bool HasDateShape(std::string_view text)
{
    if (text.size() != kDateShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kDateShape[i] == 'd' ? !digit : text[i] != kDateShape[i]) return false;
    }
    return true;
}

}  // namespace

Engine::DateTime LocalClock::Now()
{
    return Engine::Clock::NowLocal();
}

std::int64_t LocalClock::NowTicks()
{
    return Engine::Clock::LocalTicks();
}

std::string LocalClock::FormatDate(Engine::DateTime time)
{
    return Engine::DateTimeText::FormatGeneral(time);
}

std::optional<Engine::DateTime> LocalClock::ParseDate(std::string_view text)
{
    // The engine's parser also takes single digits and other layouts; the stored form is this one alone.
    if (!HasDateShape(text)) return std::nullopt;
    const std::optional<Engine::DateTime> parsed = Engine::DateTimeText::TryParse(text);
    if (!parsed) return std::nullopt;
    return Engine::DateTime::FromTicks(parsed->Ticks(), Engine::DateTimeKind::Local);
}

}  // namespace Game
