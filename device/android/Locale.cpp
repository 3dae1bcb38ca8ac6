/*
 * Answers the device locale from an override if one is active, and otherwise from the process
 * environment, which is read and parsed afresh on each query. The override is shared by the whole
 * process and is touched only under its mutex.
 */
#include "device/android/Locale.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "engine/Engine.h"

namespace Device::Android {

namespace {

// The flag is separate from the locale because an override may itself be "no locale", which must
// not fall back to the environment.
struct Override {
    bool active = false;
    std::optional<DeviceLocale> locale;
};

std::mutex& OverrideMutex()
{
    static std::mutex mutex;
    return mutex;
}

Override& TheOverride()
{
    static Override value;
    return value;
}

// True for empty text, so a missing country passes the check in Parse.
bool IsAsciiLetters(std::string_view text)
{
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

std::string Cased(std::string_view text, bool upper)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        out.push_back(c);
    }
    return out;
}

}  // namespace

std::optional<DeviceLocale> Locale::getDefault()
{
    {
        std::lock_guard lock(OverrideMutex());
        if (TheOverride().active) return TheOverride().locale;
    }
    return FromEnvironment();
}

void Locale::SetDefault(std::optional<DeviceLocale> locale)
{
    {
        std::lock_guard lock(OverrideMutex());
        TheOverride() = Override{true, std::move(locale)};
    }
    // UseEnvironment takes the same mutex, so the lock is released before it is registered.
    if (Engine::IsRunning()) Engine::OnShutdown(UseEnvironment);
}

void Locale::UseEnvironment()
{
    std::lock_guard lock(OverrideMutex());
    TheOverride() = Override{};
}

std::optional<DeviceLocale> Locale::FromEnvironment()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);  // NOLINT(concurrency-mt-unsafe): nothing here sets the environment
        // The first non-empty variable decides even when it parses to none: LC_ALL=C with
        // LANG=de_DE gives no locale.
        if (value != nullptr && *value != '\0') return Parse(value);
    }
    return std::nullopt;
}

std::optional<DeviceLocale> Locale::Parse(std::string_view posixName)
{
    // Cutting the codeset and modifier first lets "C.UTF-8" match "C" below; without either, the
    // whole name is kept.
    std::string_view name = posixName.substr(0, posixName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
    const std::size_t separator = name.find_first_of("_-");
    const std::string_view language = name.substr(0, separator);
    const std::string_view country =
        separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3 || !IsAsciiLetters(language)) return std::nullopt;
    // A country part with other characters is dropped but the language kept: "es_419" gives "es"
    // and "".
    if (!IsAsciiLetters(country)) return DeviceLocale{Cased(language, false), ""};
    return DeviceLocale{Cased(language, false), Cased(country, true)};
}

}  // namespace Device::Android
