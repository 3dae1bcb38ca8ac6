#pragma once

#include <atomic>
#include <exception>
#include <memory>

#include "engine/Event.h"

namespace Halvern {

class PropertyTree;

/// The framework's policy for detected misuse: raise the error, or only report it.
///
/// Call sites pass the error to `Throw` and write their fallback result right after the call: with exceptions
/// switched off (configuration "diagnostics/throwExceptions" false), `Throw` raises `WouldThrow`, logs
/// "Exception has not been thrown! " followed by the message as an engine console error, and returns. The switch
/// is false until the first `Initialize`, so errors found while the configuration loads are only logged. Any
/// thread may call `Throw`.
class Exceptions {
public:
    /// Follow the value "throwExceptions" of the diagnostics tree (and its later patches); with no tree,
    /// exceptions are on for good. Main thread.
    static void Initialize(PropertyTree* diagnostics);
    /// Stop following the diagnostics tree.
    static void Deinitialize();
    /// Raise `error` when exceptions are on; otherwise report it and return.
    template <class E>
    static void Throw(const E& error)
    {
        if (throwExceptions.load()) throw error;
        Report(error);
    }
    /// Return whether `Throw` raises.
    [[nodiscard]] static bool ThrowsExceptions() { return throwExceptions.load(); }

    static inline Engine::Event<const std::exception&> WouldThrow;  ///< Raised by `Throw` instead of raising.

private:
    static void Report(const std::exception& error);
    static void Apply(const std::string& value);

    static inline std::atomic<bool> throwExceptions{false};
    struct Subscription;
    static std::shared_ptr<Subscription> subscription;
};

}  // namespace Halvern
