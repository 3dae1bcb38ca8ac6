/*
 * Spawns short-lived effects from templates held by the live manager. Each public maker looks up
 * `instance`, copies a template through `Spawn`, writes the text if there is one, and sets the
 * position last. A missing manager, template or list entry is logged and gives null, so callers
 * must check the result before using it. The overloads for floating messages differ only in the
 * colour, passed on as a pointer that may be null.
 */
#include "game/trade/props/FXManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

// The live manager, or null with the warning that `what` is skipped.
FXManager* Manager(const char* what)
{
    FXManager* manager = FXManager::instance.Get();
    if (manager == nullptr)
        Engine::Debug::LogWarning(std::string("FXManager: no manager in the scene; ") + what + " is skipped.");
    return manager;
}

// A copy of `source` under `parent` (local placement), or null with a warning when the template is missing.
Engine::GameObject* Spawn(const FXManager& manager, const std::shared_ptr<Engine::Template>& source,
                          Engine::Transform* parent, const char* what)
{
    if (!source) {
        Engine::Debug::LogWarning(std::string("FXManager has no template for ") + what + "; nothing is spawned.",
                                  &manager);
        return nullptr;
    }
    return &Engine::Instantiate(*source, parent, false);
}

void SetFirstText(Engine::GameObject& copy, const std::string& text, const Engine::Color* colour)
{
    // Only the first label found is written; a copy without a label is left as it is. A null
    // `colour` keeps the colour of the template.
    if (Engine::Text* label = copy.GetComponentInChildren<Engine::Text>(true)) {
        label->text = text;
        if (colour != nullptr) label->color = *colour;
    }
}

// A random element of `list`, or null with a warning when it is empty (the list utilities need elements).
template <class T>
const T* Pick(const FXManager& manager, const std::vector<T>& list, const char* what)
{
    if (list.empty()) {
        Engine::Debug::LogWarning(std::string("FXManager: the list of ") + what + " is empty; nothing is spawned.",
                                  &manager);
        return nullptr;
    }
    // Points into the manager's own list, so it holds only while that list is unchanged.
    return &IListExtensions::RandomItem(list);
}

}  // namespace

void FXManager::Awake()
{
    instance = *this;
}

Engine::GameObject* FXManager::MakeFloatingMessage(const Engine::Vector3& position, const std::string& text)
{
    return WorldMessage(position, text, nullptr);
}

Engine::GameObject* FXManager::MakeFloatingMessage(const Engine::Vector3& position, const std::string& text,
                                                   Engine::Color colour)
{
    // The pointer to the parameter is used only during this call, so it does not outlive it.
    return WorldMessage(position, text, &colour);
}

Engine::GameObject* FXManager::MakeFloatingMessageUI(const Engine::Vector3& worldPosition, const std::string& text)
{
    return CanvasMessage(worldPosition, text, nullptr);
}

Engine::GameObject* FXManager::MakeFloatingMessageUI(const Engine::Vector3& worldPosition, const std::string& text,
                                                     Engine::Color colour)
{
    return CanvasMessage(worldPosition, text, &colour);
}

Engine::GameObject* FXManager::WorldMessage(const Engine::Vector3& position, const std::string& text,
                                            const Engine::Color* colour)
{
    FXManager* manager = Manager("a floating message");
    if (manager == nullptr) return nullptr;
    Engine::GameObject* copy = Spawn(*manager, manager->floatingMessage, nullptr, "floating messages");
    if (copy == nullptr) return nullptr;
    SetFirstText(*copy, text, colour);
    // The copy has no parent, so it is placed directly in world coordinates.
    copy->transform().SetPosition(position);
    return copy;
}

Engine::GameObject* FXManager::CanvasMessage(const Engine::Vector3& worldPosition, const std::string& text,
                                             const Engine::Color* colour)
{
    FXManager* manager = Manager("a floating message");
    if (manager == nullptr) return nullptr;
    const Engine::Camera* camera = manager->fxCanvasCamera.Get();
    const Engine::RectTransform* canvas = manager->fxCanvas.Get();
    // Checked before spawning, so that no copy is left behind without a position.
    if (camera == nullptr || canvas == nullptr) {
        Engine::Debug::LogWarning("FXManager has no effects camera or canvas; the floating message is skipped.",
                                  manager);
        return nullptr;
    }
    Engine::GameObject* copy =
        Spawn(*manager, manager->floatingMessageUI, manager->fxTransform.Get(), "floating canvas messages");
    if (copy == nullptr) return nullptr;
    SetFirstText(*copy, text, colour);
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(worldPosition);
    const Engine::Vector2 size = canvas->rect().size();
    if (Engine::RectTransform* rect = copy->transform().AsRectTransform()) {
        // Viewport coordinates run from 0 to 1 from the lower left corner, while the offset counts
        // from the canvas centre, hence the half size taken off. On a canvas of 1000 by 600, the
        // point (0.75, 0.5) gives (750 - 500, 300 - 300) = (250, 0). This fits a rectangle
        // anchored at the centre.
        rect->SetAnchoredPosition({viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2});
    }
    return copy;
}

Engine::GameObject* FXManager::MakFloatingEmoji(const Engine::Vector3& localPosition, Engine::Transform& parent,
                                                int level)
{
    FXManager* manager = Manager("an emoji");
    if (manager == nullptr) return nullptr;
    // A level other than 1 or 2 uses the third list, so 0 or 7 also gives a level 3 emoji; the
    // speech overload below rejects such levels instead.
    const auto& list = level == 1 ? manager->emojiLevel1 : level == 2 ? manager->emojiLevel2 : manager->emojiLevel3;
    const std::shared_ptr<Engine::Template>* source = Pick(*manager, list, "emoji");
    if (source == nullptr) return nullptr;
    Engine::GameObject* copy = Spawn(*manager, *source, &parent, "emoji");
    // Set after the copy has its parent, because the position is relative to it.
    if (copy != nullptr) copy->transform().SetLocalPosition(localPosition);
    return copy;
}

Engine::GameObject* FXManager::MakeFloatingSpeech(const Engine::Vector3& localPosition, Engine::Transform& parent,
                                                  const std::string& text)
{
    FXManager* manager = Manager("a speech bubble");
    if (manager == nullptr) return nullptr;
    Engine::GameObject* copy = Spawn(*manager, manager->speechBubble, &parent, "speech bubbles");
    if (copy == nullptr) return nullptr;
    // Unlike the floating messages, a bubble gets the text in each of its labels, and their
    // colours stay as in the template.
    for (Engine::Text* label : copy->GetComponentsInChildren<Engine::Text>(true))
        label->text = text;
    copy->transform().SetLocalPosition(localPosition);
    return copy;
}

Engine::GameObject* FXManager::MakeFloatingSpeech(const Engine::Vector3& localPosition, Engine::Transform& parent,
                                                  int level)
{
    FXManager* manager = Manager("a speech bubble");
    // A level outside 1 to 3 gives null without a warning; a missing manager has already been
    // logged.
    if (manager == nullptr || level < 1 || level > 3) return nullptr;
    const auto& texts = level == 1 ? manager->speechStage1 : level == 2 ? manager->speechStage2 : manager->speechStage3;
    const std::string* text = Pick(*manager, texts, "speech texts");
    // The chosen text goes through the overload above, which looks up the manager again and does
    // the spawning.
    return text != nullptr ? MakeFloatingSpeech(localPosition, parent, *text) : nullptr;
}

}  // namespace Game
