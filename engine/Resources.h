#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

/// The application's built-in resources: text assets read from the content root, and typed assets registered by
/// name at start (sprites, fonts, clips, templates).
///
/// A resource path is relative and has no extension ("Core/config"). Missing resources give none without a log,
/// since callers decide whether that is a fault. The registry is meant for the main thread but is guarded.
class Resources {
public:
    /// Return the bytes of the text asset at `path`: the first of "<root>/<path>" followed by ".json", ".txt",
    /// ".bytes", ".xml", ".csv", ".plist", ".html" or nothing that is a regular file. Return none when there is
    /// none or it cannot be read (an unreadable file is logged); a path that is absolute or contains "..", "\\"
    /// or a NUL byte is refused with a warning.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    /// Set the folder text assets are read from.
    static void SetContentRoot(std::filesystem::path root);
    /// Return the folder text assets are read from: by default the "CARDHAUL_CONTENT" environment variable when
    /// set and not empty, else the build's content folder.
    [[nodiscard]] static std::filesystem::path ContentRoot();

    /// Register `asset` as the T named `name`, replacing an earlier T of that name.
    template <class T>
    static void Register(std::string name, std::shared_ptr<T> asset)
    {
        static_assert(std::is_same_v<T, std::remove_cv_t<T>>, "register assets by their non-const type");
        RegisterErased(typeid(T), std::move(name), std::move(asset));
    }
    /// Return the T registered as `name`, or null when there is none.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view name)
    {
        static_assert(std::is_same_v<T, std::remove_cv_t<T>>, "load assets by their non-const type");
        // Safe: entries of typeid(T) were stored from a std::shared_ptr<T>.
        return std::static_pointer_cast<T>(LoadErased(typeid(T), name));
    }
    /// Return the names of every registered T, sorted.
    template <class T>
    [[nodiscard]] static std::vector<std::string> Names()
    {
        return NamesErased(typeid(T));
    }
    /// Forget every registered asset.
    static void ClearRegistry();

    /// Restore the default content root and clear the registry: for the engine runtime and the test engine.
    static void Reset();

private:
    static void RegisterErased(std::type_index type, std::string name, std::shared_ptr<void> asset);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view name);
    static std::vector<std::string> NamesErased(std::type_index type);
};

}  // namespace Engine
