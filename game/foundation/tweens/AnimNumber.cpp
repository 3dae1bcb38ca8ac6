/*
 * Shows a running number between a prefix and a suffix. The shorter overloads supply a start of 0
 * or an empty callback, the last one stores texts and range and begins the run, and OnAnimUpdate
 * rebuilds the label text from the progress.
 */
#include "game/foundation/tweens/AnimNumber.h"

#include <utility>

#include "engine/runtime/NumberText.h"
#include "game/foundation/tweens/internal/CounterHaptic.h"

namespace Game {

void AnimNumber::Animate(const std::string& textPrefix, const std::string& textSuffix, double money, float time,
                         float delay)
{
    Animate(textPrefix, textSuffix, 0, money, time, delay, nullptr);
}

void AnimNumber::Animate(const std::string& textPrefix, const std::string& textSuffix, double start, double end,
                         float time, float delay)
{
    Animate(textPrefix, textSuffix, start, end, time, delay, nullptr);
}

void AnimNumber::Animate(const std::string& textPrefix, const std::string& textSuffix, double start, double end,
                         float time, float delay, AnimCallback callback)
{
    // Labels, texts and range are in place before Begin, since OnAnimUpdate reads them all.
    labels.Find(gameObject());
    prefix = textPrefix;
    suffix = textSuffix;
    from = start;
    to = end;
    Begin(time, delay, std::move(callback));
}

void AnimNumber::OnAnimUpdate(float dt)
{
    internal::CounterHapticStep();
    // Here dt is the progress, not a time step: counting from 0 to 500 at 0.5 gives 250, shown
    // without decimals.
    const std::string shown = prefix + Engine::NumberText::Format(from + (to - from) * dt, "N0") + suffix;
    labels.WriteText(shown);
    labels.WriteTextMesh(shown);
}

}  // namespace Game
