/*
 * Looks up one boost by its id and redraws the widgets from that boost's two events. Start does
 * the lookup, and the shared pointer kept here still reads the boost after the store has removed
 * it.
 */
#include "game/trade/kit/UITimedUpgrade.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/trade/kit/TimedUpgrade.h"
#include "game/trade/kit/TimedUpgrades.h"

namespace Game {

void UITimedUpgrade::Start()
{
    FindUpgrade();
}

void UITimedUpgrade::FindUpgrade()
{
    // Release the old boost's handlers first, so a repeated lookup that finds none leaves nothing
    // bound.
    valueChanged.Disconnect();
    expired.Disconnect();
    upgrade = TimedUpgrades::Get(upgradeID);
    if (!upgrade) return;
    valueChanged = upgrade->onValueChanged.Connect(*this, [this] { Refresh(); });
    expired = upgrade->onExpire.Connect(*this, [this] { Refresh(); });
}

void UITimedUpgrade::Refresh()
{
    if (Engine::Text* label = timeLeft.Get()) {
        label->text = upgrade ? upgrade->GetTimeLeftString() : std::string();
        label->SetDirty();
    }
    // The running boost shows its active part; the offer returns once it has expired.
    const bool running = upgrade && upgrade->GetSecondsLeft() > 0;
    if (Engine::GameObject* offer = offerBoostObject.Get()) offer->SetActive(!running);
    if (Engine::GameObject* active = activeBoostObject.Get()) active->SetActive(running);
}

}  // namespace Game
