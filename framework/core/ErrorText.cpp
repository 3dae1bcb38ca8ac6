#include "framework/core/ErrorText.h"

#include "framework/core/Exception.h"

namespace Halvern {

namespace {

// Nested errors are few (an error wrapping the one that caused it); the bound only guards against a cycle of
// errors that keep rethrowing themselves as nested.
constexpr int kMaxNestingDepth = 16;

std::string OwnText(const std::exception& error)
{
    if (const auto* framework = dynamic_cast<const Exception*>(&error)) {
        return std::string(framework->TypeName()) + ": " + error.what();
    }
    return error.what();
}

}  // namespace

std::string FullErrorText(const std::exception& error)
{
    std::string text = OwnText(error);
    const std::exception* current = &error;
    std::exception_ptr inner;
    for (int depth = 0; depth < kMaxNestingDepth; ++depth) {
        const auto* nested = dynamic_cast<const std::nested_exception*>(current);
        if (nested == nullptr || !nested->nested_ptr()) break;
        inner = nested->nested_ptr();
        try {
            std::rethrow_exception(inner);
        } catch (const std::exception& innerError) {
            text += " ---> " + OwnText(innerError);
            // The caught object lives in `inner`, which stays alive for the next round.
            current = &innerError;
            continue;
        } catch (...) {
            text += " ---> Unknown error";
        }
        break;
    }
    return text;
}

std::string FullErrorText(const std::exception_ptr& error)
{
    if (!error) return "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        return FullErrorText(caught);
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace Halvern
