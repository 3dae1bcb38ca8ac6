/*
 * The slot is filled before the base creation runs, so code called from there already finds it.
 */
#include "game/foundation/widgets/UITestScreen.h"

namespace Game {

void UITestScreen::OnCreated()
{
    instance = *this;
    UIBaseScreen::OnCreated();
}

}  // namespace Game
