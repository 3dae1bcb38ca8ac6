/*
 * Helpers for the table's views: one copies a template into the scene, one switches a card's set
 * marks, and one reads a remote switch.
 */
#include "game/trade/table/internal/TableViews.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "game/cards/view/Card.h"
#include "game/foundation/parameters/RemoteParameterManager.h"

namespace Game::internal {

Engine::GameObject* SpawnView(const Engine::Ref<Engine::GameObject>& original, Engine::Transform& parent, float scale,
                              const std::string& owner)
{
    const Engine::GameObject* source = original.Get();
    if (source == nullptr) {
        Engine::Debug::LogError(owner + " has no template to spawn a view from.");
        return nullptr;
    }
    Engine::GameObject* view = Engine::Instantiate(*source);
    if (view == nullptr) return nullptr;  // the engine logged why
    view->SetActive(true);
    // The scale is set before the parent, since SetParent is asked to keep the world pose; set
    // afterwards, it would be relative to the parent's own scale.
    view->transform().SetLocalScale(Engine::Vector3::one * scale);
    view->transform().SetParent(&parent, true);
    return view;
}

void ShowSetBanner(Card& card, bool needed, const std::string& text)
{
    if (Engine::GameObject* banner = card.cardAddedSetBanner.Get()) {
        banner->SetActive(needed);
        // The text is written even when the banner is being hidden, so no earlier set's text stays
        // behind in it.
        if (Engine::Text* label = banner->GetComponentInChildren<Engine::Text>(true)) label->text = text;
    }
    if (Engine::GameObject* glow = card.needItGlow.Get()) glow->SetActive(needed);
}

bool Switch(const char* id)
{
    return RemoteParameterManager::GetConfig(id).boolValue;
}

}  // namespace Game::internal
