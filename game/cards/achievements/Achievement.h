#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/Behaviour.h"
#include "engine/json/JsonUtility.h"
#include "engine/world/Sprite.h"
#include "game/foundation/events/MulticastEvent.h"

namespace Game {

// Achievements
// ============
//
// An achievement is a collecting goal on a scene object of the shop scene: an identifier, texts, an icon and a
// target number. Its progress is stored per identifier under "<ID>.Achievement" as {"isComplete":..,
// "currentProgress":..} and written at every step. A `CardAchievementHelper` on the same object feeds it from the
// cards the card viewer reveals; reaching the target completes it once and shows the banner
// (`AchievementNotifications`) for 3 s of real time, while progress keeps counting past the target.
//
// The shop overlay's `UIAchievementButton` reads complete / total; `AchievementScreen` lists every achievement of
// the scene's `AchievementManager`; `AchievementAB` switches the achievement objects with the remote parameter
// "useAchievements". Main thread.

/// One collecting goal with its stored progress.
class Achievement final : public Engine::Behaviour {
public:
    /// The stored form of the progress.
    struct SaveData {
        bool isComplete = false;
        int currentProgress = 0;

        static constexpr auto JsonFields()
        {
            return std::tuple{Engine::JsonField{"isComplete", &SaveData::isComplete},
                              Engine::JsonField{"currentProgress", &SaveData::currentProgress}};
        }
    };

    /// Follows `ID` in the preference key of the stored progress.
    static constexpr const char* kKeySuffix = ".Achievement";

    std::string ID;                        ///< Identifier and prefix of the preference key.
    std::string DisplayName;               ///< Title text.
    std::string Description;               ///< Description text.
    std::shared_ptr<Engine::Sprite> Icon;  ///< Shown on the banner and the list row; may be none.
    int targetNumber = 0;                  ///< Progress needed; 0 or less is reached at the first step.
    int currentProgress = 0;               ///< Progress so far, not capped at the target.
    bool isComplete = false;               ///< The target was reached once.

    /// Raised at every progress step of any achievement; starts with an empty handler.
    [[nodiscard]] static MulticastEvent<>& onAchievementProgressed();

    /// Return `currentProgress` / `targetNumber` in float; 1 for a target of 0 or less.
    [[nodiscard]] float progressDT() const;
    /// Add `amt` to the progress, complete the achievement with its banner when the target is reached for the first
    /// time, raise `onAchievementProgressed` (after the completion, so listeners count it) and store the progress.
    void progress(int amt);
    /// Read the stored progress, when there is a stored text. A text that is not the stored form is logged and
    /// leaves the progress as it is.
    void Load();
    /// Store the progress.
    void Save() const;
    /// Return whether a progress text is stored.
    [[nodiscard]] bool SaveExists() const;

protected:
    /// Load the stored progress.
    void Start() override;

private:
    [[nodiscard]] std::string Key() const { return ID + kKeySuffix; }
};

}  // namespace Game
