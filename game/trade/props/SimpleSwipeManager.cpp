/*
 * Turns pointer state, polled once a frame, into swipe events. A press arms mouseDown, holding
 * measures the travel from mouseDownPos, and either passing the threshold or letting go disarms
 * it.
 */
#include "game/trade/props/SimpleSwipeManager.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/world/Screen.h"
#include "game/foundation/scene/GameUtil.h"

namespace Game {

void SimpleSwipeManager::Update()
{
    if (Engine::Input::GetMouseButtonDown(0) && !GameUtil::IsPointerOverUI()) {
        mouseDownPos = Engine::Input::mousePosition();
        mouseDown = true;
    }
    if (Engine::Input::GetMouseButton(0) && mouseDown) {
        const Engine::Vector3 travel = Engine::Input::mousePosition() - mouseDownPos;
        const float amount = swipeType == Swipe::VERTICAL ? travel.y / static_cast<float>(Engine::Screen::height())
                                                          : travel.x / static_cast<float>(Engine::Screen::width());
        // With the threshold at 0.05 and a screen 1000 pixels wide, 40 pixels (0.04) keep waiting
        // and -60 raise -0.06.
        if (std::abs(amount) > swipeThreshhold) {
            mouseDown = false;  // before the raise: a handler may end the press's owner
            swipeEvent.Raise(amount);
        }
    }
    if (Engine::Input::GetMouseButtonUp(0)) mouseDown = false;
}

}  // namespace Game
