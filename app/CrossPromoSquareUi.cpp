#include "app/CrossPromoSquareUi.h"

#include <memory>

#include "app/SceneUi.h"
#include "engine/Engine.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiKit.h"
#include "game/cards/hooks/ICrossPromoSquare.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/foundation/events/GameEvents.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/studio/AnalyticsManager.h"
#include "game/foundation/studio/RemoteConfigManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace App {

namespace {

using Halvern::CrossPromo::UICrossPromoController;

constexpr int kSortingOrder = 9;  // over the stages' screens, under the main overlay
// The square on the reference screen: in the bottom left corner, beside the buy button and clear of the shelves, whose
// taps it would otherwise take.
constexpr Engine::Vector2 kSquareSize{190.0f, 190.0f};
constexpr Engine::Vector2 kSquareOffset{40.0f, 40.0f};

// The square as the card screens reach it: whatever controller the shop scene holds now.
class SquareHook final : public Game::ICrossPromoSquare {
public:
    void HideObject() override
    {
        if (UICrossPromoController* square = UICrossPromoController::instance.Get())
            square->gameObject().SetActive(false);
    }
    void ShowObject() override
    {
        if (UICrossPromoController* square = UICrossPromoController::instance.Get()) square->ShowObject();
    }
    void ShowAd() override
    {
        if (UICrossPromoController* square = UICrossPromoController::instance.Get()) square->ShowAd();
    }
};

}  // namespace

ShopSquareGame::ShopSquareGame()
{
    Game::GameEvents::onShopShown().Connect(lifetime, [this] { shopShown.Raise(); });
}

bool ShopSquareGame::ReviewMode() const
{
    return Drosk::Core::SDKManager::reviewMode();
}

bool ShopSquareGame::AdsInitializationStarted() const
{
    return Lx::LxSDK::initializationComplete();
}

bool ShopSquareGame::ShopScreenActive() const
{
    const Game::UIShopScreen* screen = Game::UIShopScreen::instance.Get();
    return screen != nullptr && screen->gameObject().activeInHierarchy();
}

bool ShopSquareGame::GetRemoteSwitch(const std::string& key, bool defaultValue) const
{
    return DroskRemoteConfig::RemoteConfigManager::GetParameter(key, defaultValue).value;
}

void ShopSquareGame::TrackEvent(const std::string& name, const Halvern::Firebase::AnalyticsParameters& parameters)
{
    DroskAnalytics::AnalyticsManager::TrackEvent(name, parameters);
}

UICrossPromoController& AddCrossPromoSquare()
{
    Engine::GameObject& canvas = SceneUi::CreateCanvas("CrossPromoCanvas", kSortingOrder).gameObject();
    Engine::GameObject& object = Engine::CreateObject("CrossPromoSquare");
    object.transform().SetParent(&canvas.transform(), false);
    auto& image = object.AddComponent<Engine::RawImage>();
    Engine::UiKit::Place(image, Engine::UiKit::Anchor::BottomLeft, kSquareSize, kSquareOffset);
    auto& controller = object.AddComponent<UICrossPromoController>();
    controller.game = std::make_shared<ShopSquareGame>();
    controller.adSquare = image;
    // Stateless: it finds the controller anew at every call.
    static SquareHook hook;
    Game::UpwardHook<Game::ICrossPromoSquare>::Set(
        []() -> Game::ICrossPromoSquare* { return UICrossPromoController::instance ? &hook : nullptr; });
    return controller;
}

}  // namespace App
