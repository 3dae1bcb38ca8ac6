#include "game/trade/platform/QuillonManager.h"

#include "game/cards/hooks/IRewardedActions.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/trade/internal/RunScoped.h"

namespace Game {

namespace {

struct RewardedRun {
    int actions = 0;
};

// The cards' view of the counter: stateless, so one object serves every engine run.
class RewardedActionsHook final : public IRewardedActions {
public:
    void OnDidRewardedAction() override { QuillonManager::OnDidRewardedAction(); }
};

}  // namespace

void QuillonManager::OnDidRewardedAction()
{
    ++internal::RunScoped<RewardedRun>().actions;
}

int QuillonManager::rewardedActions()
{
    return internal::RunScoped<RewardedRun>().actions;
}

void QuillonManager::RegisterHook()
{
    static RewardedActionsHook hook;
    UpwardHook<IRewardedActions>::Set([] { return &hook; });
}

}  // namespace Game
