/*
 * Keeps a run-scoped list of tutorial overlays and drives them by id. OnCreated adds an overlay
 * and OnDestroy removes it; the static Show and Hide collect the matches first and then call each
 * one's own method, while Hide also stores the mark that Completed reads.
 */
#include "game/trade/tutorial/Tutorial.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

struct TutorialsRun {
    std::vector<Engine::Ref<Tutorial>> tutorials;
};

std::vector<Engine::Ref<Tutorial>>& Registered()
{
    return internal::RunScoped<TutorialsRun>().tutorials;
}

std::string MarkKey(const std::string& tutorialId)
{
    return Tutorial::kMarkPrefix + tutorialId;
}

}  // namespace

const std::vector<Engine::Ref<Tutorial>>& Tutorial::tutorials()
{
    return Registered();
}

std::vector<Engine::Ref<Tutorial>> Tutorial::Matching(const std::string& tutorialId)
{
    // A copy: showing or hiding may create or destroy overlays.
    std::vector<Engine::Ref<Tutorial>> matching;
    for (const Engine::Ref<Tutorial>& tutorial : Registered()) {
        // Empty references are passed over before the id is read through them.
        if (tutorial && tutorial->id == tutorialId) matching.push_back(tutorial);
    }
    return matching;
}

void Tutorial::Show(const std::string& tutorialId)
{
    for (const Engine::Ref<Tutorial>& tutorial : Matching(tutorialId)) {
        // Looked up again for each entry, because showing an earlier overlay may have destroyed
        // this one since the copy was made.
        if (Tutorial* overlay = tutorial.Get()) overlay->Show();
    }
}

void Tutorial::Hide(const std::string& tutorialId)
{
    for (const Engine::Ref<Tutorial>& tutorial : Matching(tutorialId)) {
        if (Tutorial* overlay = tutorial.Get()) overlay->HideInstant();
    }
    Engine::PlayerPrefs::SetInt(MarkKey(tutorialId), 1);
}

bool Tutorial::Completed(const std::string& tutorialId)
{
    return Engine::PlayerPrefs::GetInt(MarkKey(tutorialId), 0) == 1;
}

void Tutorial::Show()
{
    UIBaseScreen::Show();
    if (freezeTime) Engine::Time::timeScale = 0;
}

void Tutorial::HideInstant()
{
    UIBaseScreen::HideInstant();
    if (freezeTime) Engine::Time::timeScale = 1;
}

void Tutorial::OnCreated()
{
    UIBaseScreen::OnCreated();
    Registered().emplace_back(*this);
}

void Tutorial::OnDestroy()
{
    // Entries whose overlay is already gone are dropped along with this one, so dead references do
    // not pile up.
    std::erase_if(Registered(),
                  [this](const Engine::Ref<Tutorial>& tutorial) { return !tutorial || tutorial.Get() == this; });
}

}  // namespace Game
