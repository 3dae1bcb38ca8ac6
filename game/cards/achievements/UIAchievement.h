#pragma once

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game {

class Achievement;

/// One achievement as a row of the achievements list or as the completion banner: icon, title, description,
/// progress bar and the overlay of a completed one. The widgets are set by the scene builder; any may be none.
/// Main thread.
class UIAchievement final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Slider> progress;             ///< 0..1: the share of the target reached.
    Engine::Ref<Engine::GameObject> CompleteOverlay;  ///< Shown for a completed achievement.

    /// Show the icon, the title and whether it is complete (the banner's part).
    void ShowHeadline(const Achievement& achievement) const;
    /// Show everything: the headline, the description and the progress (a list row).
    void ShowAll(const Achievement& achievement) const;
};

}  // namespace Game
