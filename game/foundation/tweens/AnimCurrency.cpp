/*
 * Interpolates between two stored amounts: Animate finds the labels and sets the range before
 * Begin starts the run, and OnAnimUpdate takes dt as the progress along that range.
 */
#include "game/foundation/tweens/AnimCurrency.h"

#include <utility>

#include "game/foundation/tweens/CurrencyFormatHook.h"
#include "game/foundation/tweens/internal/CounterHaptic.h"

namespace Game {

namespace {

constexpr int kDecimals = 2;

}  // namespace

void AnimCurrency::Animate(double start, double end, float time, float delay, AnimCallback callback)
{
    labels.Find(gameObject());
    from = start;
    to = end;
    Begin(time, delay, std::move(callback));
}

void AnimCurrency::OnAnimUpdate(float dt)
{
    internal::CounterHapticStep();
    if (labels.HasText()) labels.WriteText(CurrencyFormatHook::Apply(from + (to - from) * dt, kDecimals, false));
    if (labels.HasTextMesh()) {
        // Narrowed before interpolating, so the two labels can differ for large amounts: 16777217
        // becomes 16777216 as a float.
        const float start = static_cast<float>(from);
        const float end = static_cast<float>(to);
        labels.WriteTextMesh(CurrencyFormatHook::Apply(start + (end - start) * dt, kDecimals, false));
    }
}

}  // namespace Game
