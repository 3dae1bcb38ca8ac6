#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "game/foundation/screens/UIBaseScreen.h"

namespace Game {

// The rating prompt
// =================
//
// Asks for a star rating once the player has completed more levels than the remote "RATEME_FIRST_SHOW" (the binder
// calls `ShowRating` when it closes). Rate: "RatedApp" becomes 1 for good and, unless "filtering_ratings" is on and
// the rating is at most "rating_filter_value", the store page "market://details?id=<googlePlayID>" opens. Later:
// "rate_reminder" becomes the local clock's ticks (100 ns since 1 January of year 1) "rating_click_later" seconds from
// now, and the prompt is not offered before then. Never offered in review mode or with "RATEME_ENABLED" off.
//
// "rate_reminder" is read tolerantly: a text that is not a 64-bit decimal count reads as 0 (no postponement).
// While the prompt shows, the pack shop's buttons and overlay camera are hidden. Main thread.

/// The rating prompt over the pack shop.
class UIRatingScreen final : public UIBaseScreen {
public:
    static constexpr std::string_view kRatedAppKey = "RatedApp";            ///< 1 once the player pressed rate.
    static constexpr std::string_view kReminderKey = "rate_reminder";       ///< The earliest time of the next offer.
    static constexpr std::string_view kStoreLink = "market://details?id=";  ///< The store page, before the id.

    /// The prompt while its object lives.
    static inline Engine::InstanceSlot<UIRatingScreen> instance;
    std::string googlePlayID;                                  ///< The application's store id; set by the builder.
    std::string iosAppID;                                      ///< Not used on Android.
    Engine::Ref<Engine::GameObject> stars;                     ///< The row of stars.
    std::vector<Engine::Ref<Engine::GameObject>> filledStars;  ///< The filled stars, left to right.
    Engine::Ref<Engine::Button> rateButton;                    ///< Calls `OnClickRate`.
    Engine::Ref<Engine::Button> laterButton;                   ///< Calls `OnClickLater`.
    int rating = 0;                                            ///< The stars chosen.

    /// Offer the prompt through the current rating screen when it is due; nothing when there is none.
    static void ShowRating();
    using UIBaseScreen::Show;
    /// Open the prompt unless it is postponed; `safe` leaves every star unchosen, else five are chosen.
    void Show(bool safe);
    /// Choose `num` stars: the filled stars before position `num` show.
    void SetRating(int num);
    /// A star was pressed: choose `index` + 1 stars.
    void OnClickStar(int index);
    /// Rate: never offered again; the store opens unless the rating is filtered.
    void OnClickRate();
    /// Later: not offered again for "rating_click_later" seconds of the local clock.
    void OnClickLater();
    /// End the hide, then show the shop's buttons and overlay camera.
    void OnHideAnimationFinished() override;

    /// Return whether the player pressed rate ("RatedApp" is 1).
    [[nodiscard]] static bool hasClickedRate();
    /// Return "rate_reminder" as ticks of the local clock; 0 for a text that is not a 64-bit decimal count.
    [[nodiscard]] static std::int64_t nextReminderTime();

protected:
    /// The base creation, then publish `instance`.
    void OnCreated() override;

private:
    void Offer();
};

}  // namespace Game
