#pragma once

#include <concepts>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/NumberText.h"

namespace Halvern {

/// Text of one composite-format argument, with the item's format text ("F2", "N0", ...; empty for none).
/// Overload `FormatValue` for a type to give it a text of its own; types with a `ToString()` member and
/// streamable types work as they are.
inline std::string FormatValue(std::string_view value, std::string_view)
{
    return std::string(value);
}
inline std::string FormatValue(const std::string& value, std::string_view)
{
    return value;
}
inline std::string FormatValue(const char* value, std::string_view)
{
    return value != nullptr ? value : "";
}
inline std::string FormatValue(char value, std::string_view)
{
    return std::string(1, value);
}
inline std::string FormatValue(bool value, std::string_view)
{
    return value ? "True" : "False";
}
inline std::string FormatValue(std::nullptr_t, std::string_view)
{
    return "";
}
inline std::string FormatValue(const std::exception& error, std::string_view)
{
    return error.what();
}

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) std::string
    FormatValue(T value, std::string_view format)
{
    if (format.empty()) return std::to_string(value);
    if constexpr (std::is_signed_v<T>) {
        return Engine::NumberText::Format(static_cast<std::int64_t>(value), format);
    } else if (value <= static_cast<unsigned long long>(INT64_MAX)) {
        return Engine::NumberText::Format(static_cast<std::int64_t>(value), format);
    } else {
        return std::to_string(value);
    }
}

template <class T>
requires std::is_floating_point_v<T> std::string FormatValue(T value, std::string_view format)
{
    if constexpr (std::is_same_v<T, float>) {
        return format.empty() ? Engine::NumberText::Format(value) : Engine::NumberText::Format(value, format);
    } else {
        double number = static_cast<double>(value);
        return format.empty() ? Engine::NumberText::Format(number) : Engine::NumberText::Format(number, format);
    }
}

template <class T>
requires std::is_enum_v<T> std::string FormatValue(T value, std::string_view format)
{
    return FormatValue(static_cast<std::underlying_type_t<T>>(value), format);
}

template <class T>
std::string FormatValue(const std::optional<T>& value, std::string_view format)
{
    return value ? FormatValue(*value, format) : std::string();
}

namespace internal {

template <class T>
concept HasFormatValue = requires(const T& value, std::string_view format)
{
    {
        FormatValue(value, format)
        } -> std::convertible_to<std::string>;
};
template <class T>
concept HasToString = requires(const T& value)
{
    {
        value.ToString()
        } -> std::convertible_to<std::string>;
};
template <class T>
concept Streamable = requires(std::ostream& out, const T& value)
{
    out << value;
};

template <class T>
std::string TextOf(const T& value, std::string_view format)
{
    // Pointers first: any pointer would convert to the bool overload. Character pointers are text.
    if constexpr (std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
        if (value == nullptr) return "";
        return TextOf(*value, format);
    } else if constexpr (HasFormatValue<T>) {
        return FormatValue(value, format);
    } else if constexpr (HasToString<T>) {
        return value.ToString();
    } else {
        static_assert(Streamable<T>, "give this type a FormatValue overload, a ToString() or an operator<<");
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

}  // namespace internal

/// One argument of a composite format call, by reference: nothing is converted until the text is needed, so a
/// filtered log line costs no formatting. Valid only during the call that received it.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value)  // NOLINT: implicit, so arguments pass as they are
        : pointer(&value), write(&Write<T>)
    {
    }

    /// Return the argument's text for the item's format text.
    [[nodiscard]] std::string Text(std::string_view format) const { return write(pointer, format); }

private:
    template <class T>
    static std::string Write(const void* value, std::string_view format)
    {
        return internal::TextOf(*static_cast<const T*>(value), format);
    }

    const void* pointer;
    std::string (*write)(const void*, std::string_view);
};

}  // namespace Halvern
