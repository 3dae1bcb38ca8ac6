#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

// Tutorial overlays
// =================
//
// Overlay screens known by a tutorial id (several may share one), shown and hidden together through the static
// `Show` and `Hide`, with an optional freeze of game time while shown, and a persisted "seen" mark per id
// ("tutorial.<id>", integer, 1 once that tutorial was hidden). An overlay registers in `tutorials` when it is
// created and leaves it when destroyed. The game's own code never calls them; scene bindings may. Main thread.

/// An overlay screen of a tutorial, shown and hidden with the others of its id.
class Tutorial final : public UIBaseScreen {
public:
    using UIBaseScreen::HideInstant;
    using UIBaseScreen::Show;

    /// Starts the preference key of a tutorial's mark; the id follows.
    static constexpr const char* kMarkPrefix = "tutorial.";

    std::string id;           ///< The tutorial id (compared ordinally).
    bool freezeTime = false;  ///< Showing the overlay sets the game's time scale to 0; the instant hide sets 1.

    /// Return every overlay currently in existence, in the order they were created.
    [[nodiscard]] static const std::vector<Engine::Ref<Tutorial>>& tutorials();

    /// Show every registered overlay whose id is `tutorialId`.
    static void Show(const std::string& tutorialId);
    /// Hide every registered overlay whose id is `tutorialId` at once, then store the mark "tutorial.<id>" = 1 (also
    /// when none matched).
    static void Hide(const std::string& tutorialId);
    /// Return whether the mark "tutorial.<id>" is 1.
    [[nodiscard]] static bool Completed(const std::string& tutorialId);

    /// The base screen's show; then, with `freezeTime`, the game's time scale becomes 0.
    void Show() override;
    /// The base screen's instant hide; then, with `freezeTime`, the game's time scale becomes 1.
    void HideInstant() override;

protected:
    /// The base screen's creation, then join `tutorials`.
    void OnCreated() override;
    /// Leave `tutorials`.
    void OnDestroy() override;

private:
    // The registered overlays of `tutorialId`, alive now.
    static std::vector<Engine::Ref<Tutorial>> Matching(const std::string& tutorialId);
};

}  // namespace Game
