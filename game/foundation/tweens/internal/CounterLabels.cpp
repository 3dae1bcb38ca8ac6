/*
 * Find stores references to both labels; the checks and writes resolve them again on each call, so
 * a label that has since gone is skipped.
 */
#include "game/foundation/tweens/internal/CounterLabels.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeshLabel.h"

namespace Game::internal {

void CounterLabels::Find(const Engine::GameObject& object)
{
    // Both references are overwritten, so a second lookup does not keep labels from the earlier
    // object.
    text = object.GetComponent<Engine::Text>();
    textMesh = object.GetComponent<Engine::TextMeshLabel>();
}

bool CounterLabels::HasText() const
{
    return text.Get() != nullptr;
}

bool CounterLabels::HasTextMesh() const
{
    return textMesh.Get() != nullptr;
}

void CounterLabels::WriteText(const std::string& value) const
{
    if (Engine::Text* label = text.Get()) {
        label->text = value;
        // The text is assigned as a plain field, so the label is marked as changed separately.
        label->SetDirty();
    }
}

void CounterLabels::WriteTextMesh(const std::string& value) const
{
    if (Engine::TextMeshLabel* label = textMesh.Get()) {
        label->text = value;
        label->SetDirty();
    }
}

}  // namespace Game::internal
