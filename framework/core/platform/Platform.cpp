#include "framework/core/platform/Platform.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace Halvern {

namespace {

constexpr std::int32_t kNotRead = -1;

struct PlatformState {
    std::int32_t current = kNotRead;
    bool resetOnShutdown = false;
};

PlatformState& State()
{
    static PlatformState held;
    return held;
}

// A decimal integer, optionally signed, with white space around it allowed (the file usually ends in a newline).
std::optional<std::int32_t> ParseIdentifier(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0)
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0)
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Store(std::int32_t value)
{
    // The identifier belongs to one engine run, whose content root decides the file: read it again in the next.
    if (!State().resetOnShutdown && ::Engine::IsRunning()) {
        State().resetOnShutdown = true;
        ::Engine::OnShutdown([] { State() = PlatformState(); });
    }
    State().current = value;
}

}  // namespace

std::int32_t Platform::Current()
{
    if (State().current < 0) Store(ReadPlatformFile());  // a missing file is looked for again on the next read
    return State().current;
}

void Platform::ReloadCurrentPlatformFile()
{
    const std::int32_t before = State().current;
    const std::int32_t now = ReadPlatformFile();
    Store(now);
    if (before != kNotRead && before != now) platformChanged.Raise(now);
}

std::int32_t Platform::ReadPlatformFile()
{
    const std::optional<std::string> text = ::Engine::Resources::LoadText(PlatformFileResourcePath);
    if (!text) return MissingPlatformFile;
    return ParseIdentifier(*text).value_or(Unknown);
}

std::string Platform::GetPlatformName(std::int32_t platform)
{
    switch (platform) {
        case 1:
            return "iOS";
        case 2:
            return "tvOS";
        case 3:
            return "Android";
        case 4:
            return "Amazon";
        case 5:
            return "WSAPlayer";
        case 7:
            return "macOS";
        case 8:
            return "WindowsStandalone";
        case 9:
            return "Linux";
        case 10:
            return "WebGL";
        case 11:
            return "SamsungTV";
        case 12:
            return "Nintendo Switch";
        default:
            return "Unknown";
    }
}

}  // namespace Halvern
