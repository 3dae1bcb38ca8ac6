#pragma once

#include <string>

#include "engine/Ref.h"

namespace Engine {
class GameObject;
class Text;
class TextMeshLabel;
}  // namespace Engine

namespace Game::internal {

/// The labels a counting tween writes: the plain text label and the text-mesh label of its object, either or both
/// of which may be missing. Main thread.
struct CounterLabels {
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::TextMeshLabel> textMesh;

    /// Look the labels up on `object`.
    void Find(const Engine::GameObject& object);
    /// Return whether the plain label is there.
    [[nodiscard]] bool HasText() const;
    /// Return whether the text-mesh label is there.
    [[nodiscard]] bool HasTextMesh() const;
    /// Write `value` to the plain label, if there is one.
    void WriteText(const std::string& value) const;
    /// Write `value` to the text-mesh label, if there is one.
    void WriteTextMesh(const std::string& value) const;
};

}  // namespace Game::internal
