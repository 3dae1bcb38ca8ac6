/*
 * Walks through the asked ads one at a time, driven by a call to `Step` after each frame. `Step`
 * looks for the next ad and hands a ready one to `Show`, whose event handlers later call `End`;
 * that advances `ended` and clears `showing`, so a later `Step` takes the next. Each ad adds one
 * entry to `outcomes` when it is shown or given up, and until the next ad begins the last entry is
 * the one its events rewrite.
 */
#include "app/HouseAdShowcase.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/Input.h"
#include "framework/core/Core.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/Rewarded.h"
#include "monetization/crosspromo/WebViewAd.h"

namespace App {

namespace {

using Halvern::CrossPromo::AdUnit;

AdUnit UnitOf(HouseAdKind kind)
{
    return kind == HouseAdKind::Rewarded ? AdUnit::Rewarded : AdUnit::Interstitial;
}

std::string NameOf(HouseAdKind kind)
{
    return kind == HouseAdKind::Rewarded ? "rewarded video" : "interstitial";
}

// Whether a finger or a mouse button is down: a page opened now would take the end of that touch.
bool Touching()
{
    return Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0) || Engine::Input::GetMouseButton(1);
}

}  // namespace

HouseAdShowcase::HouseAdShowcase(std::vector<HouseAdKind> asked) : asked(std::move(asked)) {}

void HouseAdShowcase::Step(double realSeconds)
{
    if (Done() || showing) return;
    // The wait runs from the first look at this ad, and `End` clears it, so each ad gets its full
    // patience. Time spent with the framework not started or a finger down counts too.
    if (!waitingSince) waitingSince = realSeconds;
    const HouseAdKind kind = asked[ended];
    std::shared_ptr<Halvern::CrossPromo::CrossPromoService> service;
    if (Halvern::Core::IsInitialized()) service = Halvern::Core::GetService<Halvern::CrossPromo::CrossPromoService>();
    if (service && service->IsAdAvailable(UnitOf(kind)) && !Touching()) {
        if (auto ad = std::dynamic_pointer_cast<Halvern::CrossPromo::WebViewAd>(service->GetAd(UnitOf(kind)))) {
            showing = std::move(ad);
            Show(kind);
            return;
        }
    }
    // A wait begun at 10 s is given up at the first step from 70 s on.
    if (realSeconds - *waitingSince < kPatienceSeconds) return;
    Engine::Debug::LogError("cardhaul: no house " + NameOf(kind) + " came ready within " +
                            std::to_string(static_cast<int>(kPatienceSeconds)) + " s");
    // This ad never went through `Show`, so it needs an entry of its own for `End` to overwrite;
    // without it `End` would replace the previous ad's outcome.
    outcomes.emplace_back("never ready");
    End(outcomes.back());
}

void HouseAdShowcase::Show(HouseAdKind kind)
{
    // Added before the ad is told to show, since every handler below writes to the last entry.
    outcomes.emplace_back("showing");
    showing->Shown().Connect(lifetime, [this] { outcomes.back() = "shown"; });
    showing->ShowFailed().Connect(lifetime, [this] { End("refused"); });
    // Only one closing event is connected, the one that carries the reward's result where there is
    // one, so that a close does not advance `ended` twice.
    if (auto* rewarded = dynamic_cast<Halvern::CrossPromo::Rewarded*>(showing.get())) {
        rewarded->HiddenWithResult().Connect(lifetime, [this](bool granted) {
            End(granted ? "shown, reward earned" : "shown, closed before the reward");
        });
    } else {
        showing->Hidden().Connect(lifetime, [this] { End("shown, closed"); });
    }
    Engine::Debug::Log("cardhaul: showing a house " + NameOf(kind));
    showing->Show();
}

void HouseAdShowcase::End(const std::string& outcome)
{
    // From `Step` the argument is this very entry, which assigns a string to itself and changes
    // nothing.
    outcomes.back() = outcome;
    ++ended;
    waitingSince.reset();
    // Kept by its controller until the web view ends it; the event that ends it may still be raising.
    showing.reset();
}

std::string HouseAdShowcase::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < asked.size(); ++i)
        text += "cardhaul: house " + NameOf(asked[i]) + ": " + (i < outcomes.size() ? outcomes[i] : "not shown") + "\n";
    return text;
}

}  // namespace App
