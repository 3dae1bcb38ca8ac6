/*
 * Reads asset files below a content root and keeps a table of named assets for each type. LoadText
 * and LoadFile share one reader, which checks the path, fetches the root and tries the extensions
 * in order. The header's templates reach the table through the Erased methods, which hold assets
 * as untyped shared pointers keyed by type and then name. Root and table sit in one State behind
 * one mutex that is not recursive, so a function holding it must not call another that locks it.
 */
#include "engine/Resources.h"

#include "engine/Debug.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <system_error>

#ifndef CARDHAUL_CONTENT_DIR
// Used when the build defines no folder; being relative, it resolves against the process's working
// directory.
#define CARDHAUL_CONTENT_DIR "content"
#endif

namespace Engine {

namespace {

// The extensions a text asset may have on disk, in the order they are tried; the last one is the bare path.
constexpr std::array<std::string_view, 8> kTextExtensions = {".json", ".txt",   ".bytes", ".xml",
                                                             ".csv",  ".plist", ".html",  ""};

struct State {
    std::mutex mutex;
    std::optional<std::filesystem::path> contentRoot;  // none: the default, looked up at first use
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> registry;
};

State& TheState()
{
    // Built on the first call, with thread-safe initialization, so it also works when called from
    // another unit's static initializer.
    static State state;
    return state;
}

std::filesystem::path DefaultContentRoot()
{
    const char* fromEnvironment = std::getenv("CARDHAUL_CONTENT");
    // A variable that is set but empty counts as unset, so it cannot turn the root into an empty
    // path.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    return CARDHAUL_CONTENT_DIR;
}

// The refused path is outside input: show NUL and control bytes escaped so the warning stays one line.
std::string Printable(std::string_view text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string printable;
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the control test
        // below; as unsigned they are copied unchanged, which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            printable += "\\x";
            // High nibble first: a newline, 0x0a, gives digits 0 and a, printed as \x0a.
            printable += kHex[byte >> 4];
            printable += kHex[byte & 0xf];
        } else {
            printable += c;
        }
    }
    return printable;
}

// Read the first file of `path` with one of `extensions`; `caller` names the public entry in logs.
std::optional<std::string> ReadResource(std::string_view caller, std::string_view path,
                                        std::span<const std::string_view> extensions)
{
    if (!Resources::IsSafePath(path)) {
        Debug::LogWarning(std::string(caller) + " refused the path \"" + Printable(path) + "\"");
        return std::nullopt;
    }
    // ContentRoot locks only while it copies the path, so the file work below runs without the
    // mutex.
    const std::filesystem::path base = Resources::ContentRoot() / std::filesystem::path(path);
    for (const std::string_view extension : extensions) {
        std::filesystem::path candidate = base;
        // Appends to the file name itself, with no separator and without replacing a dotted part:
        // "Core/v1.2" becomes "Core/v1.2.json".
        candidate += extension;
        std::error_code code;
        // The error_code overload reports a failed lookup as false instead of throwing, so a
        // missing file or a folder just moves on to the next extension.
        if (!std::filesystem::is_regular_file(candidate, code)) continue;
        const auto size = std::filesystem::file_size(candidate, code);
        std::ifstream stream(candidate, std::ios::binary);
        // On failure file_size returns the largest uintmax_t, which must not be used as a length.
        std::string text(code ? 0 : size, '\0');
        if (!code && stream.is_open()) stream.read(text.data(), static_cast<std::streamsize>(text.size()));
        // A short read, as when the file shrank after its size was taken, is an error too. It ends
        // the search, so later extensions are not tried. An empty file passes with 0 of 0 bytes
        // and yields an empty string, not none.
        if (code || !stream || static_cast<std::uintmax_t>(stream.gcount()) != size) {
            Debug::LogError(std::string(caller) + " cannot read " + candidate.string());
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    return ReadResource("Resources.LoadText", path, kTextExtensions);
}

std::optional<std::string> Resources::LoadFile(std::string_view path, std::span<const std::string_view> extensions)
{
    return ReadResource("Resources.LoadFile", path, extensions);
}

bool Resources::IsSafePath(std::string_view path)
{
    // Joining an absolute path to the root with the path operator would discard the root, hence
    // the test for a leading slash.
    if (path.empty() || path.front() == '/') return false;
    // The match is on the text, not on path parts, so a name such as "a..b" is refused as well.
    return path.find("..") == std::string_view::npos && path.find('\\') == std::string_view::npos &&
           path.find('\0') == std::string_view::npos;
}

void Resources::SetContentRoot(std::filesystem::path root)
{
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    state.contentRoot = std::move(root);
}

std::filesystem::path Resources::ContentRoot()
{
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    // The default is kept once found, so a later change of the environment variable has no effect
    // until Reset.
    if (!state.contentRoot) state.contentRoot = DefaultContentRoot();
    return *state.contentRoot;
}

void Resources::ClearRegistry()
{
    State& state = TheState();
    // Declared before the guard because locals are destroyed in reverse order: the mutex is
    // unlocked first, then the assets go.
    decltype(state.registry) released;  // assets are destroyed outside the lock: their destructors may use us
    const std::lock_guard lock(state.mutex);
    released.swap(state.registry);
}

void Resources::Reset()
{
    // Must come before the lock below, since ClearRegistry takes the same mutex.
    ClearRegistry();
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    state.contentRoot.reset();
}

void Resources::RegisterErased(std::type_index type, std::string name, std::shared_ptr<void> asset)
{
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    auto& named = state.registry[type];
    if (const auto found = named.find(name); found != named.end()) {
        asset.swap(found->second);  // the replaced asset dies with `asset`, after the lock is released
    } else {
        named.emplace(std::move(name), std::move(asset));
    }
}

// Hands out a shared copy, so an asset in use survives a later replace or clear. The lock ends
// with the call, so a LoadResource that Load runs after a miss may itself use the registry.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view name)
{
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    const auto byType = state.registry.find(type);
    if (byType == state.registry.end()) return nullptr;
    const auto found = byType->second.find(name);
    return found != byType->second.end() ? found->second : nullptr;
}

std::vector<std::string> Resources::NamesErased(std::type_index type)
{
    State& state = TheState();
    const std::lock_guard lock(state.mutex);
    std::vector<std::string> names;
    if (const auto byType = state.registry.find(type); byType != state.registry.end()) {
        // The map iterates in key order, which gives Names its sorting without a separate step.
        for (const auto& entry : byType->second)
            names.push_back(entry.first);
    }
    return names;
}

}  // namespace Engine
