#include "app/MainOverlayUi.h"
#include "app/SceneUi.h"
#include "app/Scenes.h"
#include "app/TradePlaceholder.h"
#include "engine/Engine.h"

namespace App {

void BuildTradeScene()
{
    using Engine::UiKit::Anchor;
    Engine::Canvas& canvas = SceneUi::CreateCanvas("TradeTable");
    Engine::GameObject& root = canvas.gameObject();
    SceneUi::AddBackdrop(root, {0.12f, 0.35f, 0.22f, 1.0f});
    SceneUi::AddText(root, "Title", "Trade table", 80, SceneUi::kLight, Anchor::TopCenter, {1000, 160}, {0, -200});
    auto& placeholder = Engine::CreateObject("TradePlaceholder").AddComponent<TradePlaceholder>();
    SceneUi::AddButton(root, "Collect", "Collect", Anchor::BottomCenter, {560, 140}, {0, 260}, placeholder,
                       [target = &placeholder] { target->Collect(); });
    // The battle's own effects: "NEED!" over the opponent's cards.
    AddFloatingEffects();
}

}  // namespace App
