/*
 * Keeps one shared formatter that Set replaces and Apply calls, with a flag that limits the
 * missing-format warning to one until the engine reset.
 */
#include "game/foundation/tweens/CurrencyFormatHook.h"

#include <utility>

#include "engine/Debug.h"
#include "game/foundation/internal/EngineReset.h"

namespace Game {

namespace {

struct Hook {
    CurrencyFormatHook::Format format;
    bool reportedUnset = false;
};

Hook& Held()
{
    static Hook hook;
    internal::ResetWithEngine(&hook, [] { hook = Hook(); });
    return hook;
}

}  // namespace

void CurrencyFormatHook::Set(Format format)
{
    // The warning flag is left alone, so clearing the format after a warning does not log it
    // again.
    Held().format = std::move(format);
}

std::string CurrencyFormatHook::Apply(double value, int decimalPlaces, bool useSymbol)
{
    Hook& hook = Held();
    if (hook.format) return hook.format(value, decimalPlaces, useSymbol);
    if (!hook.reportedUnset) Engine::Debug::LogWarning(kUnset);
    hook.reportedUnset = true;
    return {};
}

}  // namespace Game
