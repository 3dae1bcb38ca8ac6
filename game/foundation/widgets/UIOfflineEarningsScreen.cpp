/*
 * The slot is filled only after the base creation has returned.
 */
#include "game/foundation/widgets/UIOfflineEarningsScreen.h"

namespace Game {

void UIOfflineEarningsScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
}

}  // namespace Game
