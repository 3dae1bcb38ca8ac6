/*
 * Turns one log call into text when an output asks for it, and reports a failure as a note within
 * that text.
 */
#include "framework/core/logging/LogMessage.h"

#include <exception>

#include "framework/core/utility/CompositeFormat.h"

namespace Halvern {

std::string LogMessage::Text() const
{
    switch (messageKind) {
        case Kind::Text:
            return std::string(text);
        case Kind::Builder:
            try {
                // A null pointer or an empty `std::function` gives an empty text; calling the
                // empty function would throw `std::bad_function_call`.
                return builder != nullptr && *builder ? (*builder)() : std::string();
            } catch (const std::exception& error) {
                return std::string("(log message builder failed: ") + error.what() + ")";
            } catch (...) {
                return "(log message builder failed)";
            }
        case Kind::Format: {
            try {
                FormatResult result = CompositeFormat(text, args);
                if (result) return result.Text();
                return std::string(text) + " (format error: " + result.Error() + ")";
            } catch (const std::exception& error) {  // an argument whose text throws
                return std::string(text) + " (format error: " + error.what() + ")";
            }
        }
    }
    // Reached only by a kind outside the enum, as each case above returns.
    return std::string(text);
}

}  // namespace Halvern
