/*
 * Keeps the tutorial's completion flag in the preferences and its step in run-scoped memory, and
 * hands both to the foundation through a stateless hook object.
 */
#include "game/trade/tutorial/FTUEManager.h"

#include "engine/PlayerPrefs.h"
#include "game/foundation/hooks/ITutorial.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

struct TutorialRun {
    FTUEManager::FTUEStage stage = FTUEManager::FTUEStage::PACK_OPENING;
};

// The stage runner's view of the tutorial: stateless, so one object serves every engine run.
class TutorialHook final : public ITutorial {
public:
    [[nodiscard]] bool isFTUEComplete() const override { return FTUEManager::isFTUEComplete(); }
    void SetIntroStage() override { FTUEManager::stage() = FTUEManager::FTUEStage::INTRO; }
};

}  // namespace

bool FTUEManager::isFTUEComplete()
{
    // Only exactly 1 counts as complete; a missing key or another number such as 2 reads as not
    // complete.
    return Engine::PlayerPrefs::GetInt(kCompleteKey, 0) == 1;
}

void FTUEManager::SetFTUEComplete(bool complete)
{
    Engine::PlayerPrefs::SetInt(kCompleteKey, complete ? 1 : 0);
}

FTUEManager::FTUEStage& FTUEManager::stage()
{
    return internal::RunScoped<TutorialRun>().stage;
}

void FTUEManager::RegisterHook()
{
    static TutorialHook hook;
    // The hook object is a function static, so the pointer stays valid after this call returns.
    UpwardHook<ITutorial>::Set([] { return &hook; });
}

}  // namespace Game
