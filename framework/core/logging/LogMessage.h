#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/core/logging/Severity.h"
#include "framework/core/utility/FormatArg.h"

namespace Engine {
class Object;
}

namespace Halvern {

/// Priority of a log message; calls that name none use 0.
enum class Priority : std::uint32_t {};

/// Builds a message only when some output shows it.
using MessageBuilder = std::function<std::string()>;

/// One log call as the logger receives it: the text is produced only on request, once per output that passes.
/// Lives for the duration of the call.
class LogMessage {
public:
    enum class Kind { Text, Builder, Format };

    static LogMessage OfText(std::string_view text) { return LogMessage(Kind::Text, text, nullptr, {}); }
    static LogMessage OfBuilder(const MessageBuilder& builder) { return LogMessage(Kind::Builder, {}, &builder, {}); }
    static LogMessage OfFormat(std::string_view format, std::span<const FormatArg> args)
    {
        return LogMessage(Kind::Format, format, nullptr, args);
    }

    /// Return the message text. Never throws: a bad format string gives the format text and a note of the
    /// error, a throwing builder a note of its error.
    [[nodiscard]] std::string Text() const;
    [[nodiscard]] Kind kind() const { return messageKind; }

private:
    LogMessage(Kind kind, std::string_view text, const MessageBuilder* builder, std::span<const FormatArg> args)
        : messageKind(kind), text(text), builder(builder), args(args)
    {
    }

    Kind messageKind;
    std::string_view text;
    const MessageBuilder* builder;
    std::span<const FormatArg> args;
};

/// Where `Log` sends its calls: the filtered logger once it exists, the engine console before.
class ILogBackend {
public:
    virtual ~ILogBackend() = default;
    /// Write one message. `callSite` is the caller's `__PRETTY_FUNCTION__` when known, else null. Any thread.
    virtual void Write(FilteredLogger::Severity severity, Priority priority, const Engine::Object* context,
                       const char* callSite, const LogMessage& message) = 0;
};

}  // namespace Halvern
