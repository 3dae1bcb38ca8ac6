#include "game/trade/table/TradeInputManager.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/world/Camera.h"
#include "game/trade/battle/TradingGame.h"
#include "game/trade/table/TradeButton.h"

namespace Game {

void TradeInputManager::Update()
{
    // The ray is cast only for a press: nothing else reads its hits.
    if (!TradingGame::isActive() || !Engine::Input::GetMouseButtonDown(0)) return;
    const Engine::Camera* camera = Engine::Camera::main();
    if (camera == nullptr) return;
    const std::vector<Engine::RaycastHit> hits =
        Engine::Physics::RaycastAll(camera->ScreenPointToRay(Engine::Input::mousePosition()));
    // Nearest first: the button the player sees in front is the one pressed.
    for (const Engine::RaycastHit& hit : hits) {
        Engine::GameObject& object = hit.collider->gameObject();
        if (!object.CompareTag(TradeButton::kTag)) continue;
        if (TradeButton* button = object.GetComponent<TradeButton>()) button->Press();
        return;
    }
}

}  // namespace Game
