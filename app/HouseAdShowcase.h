#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ProgramOptions.h"
#include "engine/Lifetime.h"

namespace Halvern::CrossPromo {
class WebViewAd;
}

namespace App {

/// Shows the house ads asked for with `--house-ad`, one after the other in the order asked, each as soon as the
/// cross-promotion service has one ready and no finger or mouse button is down, so that a tap under way is never
/// caught by a page opening over it. The page is the web view's placeholder (a full-screen panel with the
/// creative's file name and a close button; the rewarded one with its countdown), drawn in the window and present
/// in the scene headless, where the scripted player closes it as a notice. It keeps how each ad ended for the
/// summary; an ad that is not ready within `kPatienceSeconds` of real time is given up with an error line. Main
/// thread, between frames.
class HouseAdShowcase {
public:
    /// Real seconds an asked ad may take to come ready before it is given up.
    static constexpr double kPatienceSeconds = 60;

    /// Show the ads `asked`, in order.
    explicit HouseAdShowcase(std::vector<HouseAdKind> asked);

    /// Look at the service after a frame at `realSeconds` (real time since start-up) and show the next ad when it can.
    void Step(double realSeconds);
    /// Return whether every asked ad has ended: closed, refused or given up.
    [[nodiscard]] bool Done() const { return ended == asked.size(); }
    /// Return the summary lines, one per asked ad ("cardhaul: house interstitial: shown, closed"), each ending in a
    /// line break; empty when none was asked.
    [[nodiscard]] std::string Text() const;

private:
    void Show(HouseAdKind kind);
    void End(const std::string& outcome);

    std::vector<HouseAdKind> asked;
    std::vector<std::string> outcomes;  // of the asked ads so far: the one on screen reads as its state
    std::size_t ended = 0;              // asked ads that have ended
    std::shared_ptr<Halvern::CrossPromo::WebViewAd> showing;
    std::optional<double> waitingSince;
    Engine::Lifetime lifetime;  // last: the ads' events are dropped once the showcase is gone
};

}  // namespace App
