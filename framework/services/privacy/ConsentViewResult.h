#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/privacy/ConsentState.h"

namespace Halvern::Privacy {

/// What a consent view, or an asking for consent, completes with: the states as the user left them, or an error
/// text (and then no states).
class ConsentViewResult {
public:
    /// Return a successful result carrying `states`.
    [[nodiscard]] static ConsentViewResult FromStates(std::vector<ConsentState> states)
    {
        ConsentViewResult result;
        result.states = std::move(states);
        return result;
    }
    /// Return a failed result carrying `error`.
    [[nodiscard]] static ConsentViewResult FromError(std::string error)
    {
        ConsentViewResult result;
        result.error = std::move(error);
        return result;
    }

    /// Return the error text; none when the view succeeded.
    [[nodiscard]] const std::optional<std::string>& Error() const { return error; }
    /// Return the states; none when the result carries an error.
    [[nodiscard]] const std::optional<std::vector<ConsentState>>& ConsentsStates() const { return states; }

private:
    ConsentViewResult() = default;

    std::optional<std::string> error;
    std::optional<std::vector<ConsentState>> states;
};

}  // namespace Halvern::Privacy
