#include "app/TradePlaceholder.h"

#include "game/foundation/hooks/ILoadingOverlay.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/GlobalScene.h"

namespace App {

void TradePlaceholder::Start()
{
    if (Game::ILoadingOverlay* overlay = Game::UpwardHook<Game::ILoadingOverlay>::Current())
        overlay->ShowLoading(false);
}

void TradePlaceholder::Collect()
{
    if (Game::GlobalScene* root = Game::GlobalScene::instance.Get()) root->GoToShop();
}

}  // namespace App
