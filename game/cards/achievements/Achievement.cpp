/*
 * Keeps one goal's counter and completion flag in step with a JSON text in the preferences.
 * `Start` reads the text back; each `progress` call adds to the counter, may complete the goal,
 * tells the listeners and writes the text again. The event is held by the run state, so all
 * achievements share one.
 */
#include "game/cards/achievements/Achievement.h"

#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "game/cards/achievements/AchievementNotifications.h"
#include "game/cards/internal/RunState.h"

namespace Game {

MulticastEvent<>& Achievement::onAchievementProgressed()
{
    return internal::State().onAchievementProgressed;
}

float Achievement::progressDT() const
{
    if (targetNumber <= 0) return 1;
    return static_cast<float>(currentProgress) / static_cast<float>(targetNumber);
}

void Achievement::progress(int amt)
{
    currentProgress += amt;
    // With a target of 3, the third step gives 1 and completes; a fourth gives 1.33 but finds the
    // flag set, so no second banner appears.
    if (progressDT() >= 1 && !isComplete) {
        // Set before the banner call, which reads the flag for its overlay.
        isComplete = true;
        AchievementNotifications::DisplayAchievement(*this);
    }
    // Raised once the step is complete: a listener counting the completed achievements sees this one.
    onAchievementProgressed().Raise();
    Save();
}

void Achievement::Load()
{
    const std::string text = Engine::PlayerPrefs::GetString(Key());
    if (text.empty()) return;
    // Parsed into a copy, so a text that fails partway changes neither field.
    SaveData stored{isComplete, currentProgress};
    try {
        Engine::JsonUtility::FromJsonOverwrite(text, stored);
    } catch (const Engine::JsonMappingError&) {
        Engine::Debug::LogError(
            "Achievement " + ID + ": the stored progress \"" + text + "\" is not readable; it keeps its progress.",
            this);
        return;
    }
    isComplete = stored.isComplete;
    currentProgress = stored.currentProgress;
}

void Achievement::Save() const
{
    Engine::PlayerPrefs::SetString(Key(), Engine::JsonUtility::ToJson(SaveData{isComplete, currentProgress}));
}

bool Achievement::SaveExists() const
{
    return !Engine::PlayerPrefs::GetString(Key()).empty();
}

void Achievement::Start()
{
    Load();
}

}  // namespace Game
