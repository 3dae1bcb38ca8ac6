#pragma once

#include <stdexcept>
#include <string>

namespace Halvern {

/// Base of the framework's errors. `TypeName` is the error's name as the framework writes it in log lines.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    /// Return the error's type name ("ArgumentException", ...).
    [[nodiscard]] virtual const char* TypeName() const noexcept { return "Exception"; }
};

/// An argument with a bad value. The message carries the parameter name as " (Parameter 'name')".
class ArgumentError : public Exception {
public:
    ArgumentError(const std::string& message, const std::string& paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"), param(paramName)
    {
    }
    [[nodiscard]] const char* TypeName() const noexcept override { return "ArgumentException"; }
    /// Return the name of the offending parameter, or empty.
    [[nodiscard]] const std::string& ParamName() const { return param; }

private:
    std::string param;
};

/// A required argument that is missing.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(const std::string& paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, paramName)
    {
    }
    [[nodiscard]] const char* TypeName() const noexcept override { return "ArgumentNullException"; }
};

/// An argument outside its allowed range.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(const std::string& paramName, const std::string& message)
        : ArgumentError(message, paramName)
    {
    }
    [[nodiscard]] const char* TypeName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

/// A call that is not valid in the object's current state.
class InvalidOperationError : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "InvalidOperationException"; }
};

/// An operation that is not supported.
class NotSupportedError : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "NotSupportedException"; }
};

/// A value that is not of the type a caller required.
class InvalidCastError : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "InvalidCastException"; }
};

/// A text that does not have the required format (composite format strings, number text).
class FormatError : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "FormatException"; }
};

/// A type name that names no loadable type.
class TypeLoadError : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "TypeLoadException"; }
};

namespace Serialization::Json {

/// Malformed JSON text, raised by the parser with the position and an excerpt in the message.
class InvalidJsonFormatException : public Exception {
public:
    using Exception::Exception;
    [[nodiscard]] const char* TypeName() const noexcept override { return "InvalidJsonFormatException"; }
};

}  // namespace Serialization::Json

}  // namespace Halvern
