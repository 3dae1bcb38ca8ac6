/*
 * Deactivates its own object at start unless both the platform and the review-mode test pass.
 */
#include "game/trade/props/AndroidSpecificUI.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "game/foundation/studio/SDKManager.h"

namespace Game {

void AndroidSpecificUI::Start()
{
    const bool android = Engine::Application::platform() == Engine::RuntimePlatform::Android;
    // Off Android the review mode is not read.
    if (!android || !Drosk::Core::SDKManager::reviewMode()) gameObject().SetActive(false);
}

}  // namespace Game
