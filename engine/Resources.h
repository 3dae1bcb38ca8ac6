#pragma once

#include <concepts>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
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
///
/// A type can also come from files: when it declares `static std::shared_ptr<T> LoadResource(std::string_view
/// path)`, `Load<T>` calls it for a name that is not registered and keeps what it returns under that name
/// (`Texture2D` and `Sprite` read PNG and JPEG files this way).
class Resources {
public:
    /// Return the bytes of the text asset at `path`: the first of "<root>/<path>" followed by ".json", ".txt",
    /// ".bytes", ".xml", ".csv", ".plist", ".html" or nothing that is a regular file. Return none when there is
    /// none or it cannot be read (an unreadable file is logged); a path that is absolute or contains "..", "\\"
    /// or a NUL byte is refused with a warning.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
    /// Return the bytes of the first regular file "<root>/<path><extension>" for `extensions` in order, as
    /// `LoadText` does (same refusals and logs).
    [[nodiscard]] static std::optional<std::string> LoadFile(std::string_view path,
                                                             std::span<const std::string_view> extensions);
    /// Return whether `path` is a resource path that stays inside the content root: relative, without "..",
    /// "\\" or NUL bytes.
    [[nodiscard]] static bool IsSafePath(std::string_view path);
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
    /// Return the T registered as `name`; else, for a type with a `LoadResource` (see above), what it loads from
    /// the file of that resource path (then registered); else null.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Load(std::string_view name)
    {
        static_assert(std::is_same_v<T, std::remove_cv_t<T>>, "load assets by their non-const type");
        // Safe: entries of typeid(T) were stored from a std::shared_ptr<T>.
        std::shared_ptr<T> found = std::static_pointer_cast<T>(LoadErased(typeid(T), name));
        if constexpr (requires {
                          {
                              T::LoadResource(name)
                              } -> std::convertible_to<std::shared_ptr<T>>;
                      }) {
            if (!found) {
                found = T::LoadResource(name);
                if (found) Register<T>(std::string(name), found);
            }
        }
        return found;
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
