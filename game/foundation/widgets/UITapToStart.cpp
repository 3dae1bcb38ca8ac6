/*
 * Turns a press into the event and ignores the pointer data.
 */
#include "game/foundation/widgets/UITapToStart.h"

namespace Game {

void UITapToStart::OnPointerDown(Engine::PointerEventData& eventData)
{
    (void)eventData;
    onTapToStart.Invoke();
}

}  // namespace Game
