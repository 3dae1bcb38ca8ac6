#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"

namespace Game {

// Floating effects
// ================
//
// `FXManager` spawns the scene's short-lived effects from its templates: floating messages in the world or on the
// effects canvas over a world point (the battle's "NEED!"), emoji by excitement level and speech bubbles. The
// templates animate and remove themselves. The operations are static and reach the scene's manager; while none is
// alive, or a template or list they need is missing or empty, they log a warning and spawn nothing. Each returns
// the spawned copy, or null. Main thread.

/// The scene's spawner of floating messages, emoji and speech bubbles.
class FXManager final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Camera> fxCanvasCamera;           ///< Sees the world points that canvas messages float over.
    Engine::Ref<Engine::RectTransform> fxCanvas;          ///< Its size maps the camera's viewport to canvas units.
    Engine::Ref<Engine::Transform> fxTransform;           ///< Parent of canvas messages.
    std::shared_ptr<Engine::Template> floatingMessage;    ///< A world-space message with a text widget.
    std::shared_ptr<Engine::Template> floatingMessageUI;  ///< A canvas message with a text widget.
    std::vector<std::shared_ptr<Engine::Template>> emojiLevel1;  ///< Emoji of excitement level 1.
    std::vector<std::shared_ptr<Engine::Template>> emojiLevel2;  ///< Emoji of excitement level 2.
    std::vector<std::shared_ptr<Engine::Template>> emojiLevel3;  ///< Emoji of level 3 and any other level.
    std::shared_ptr<Engine::Template> speechBubble;              ///< A bubble whose every text widget shows the text.
    std::vector<std::string> speechStage1;                       ///< Texts of speech level 1 (empty by default).
    std::vector<std::string> speechStage2;                       ///< Texts of speech level 2.
    std::vector<std::string> speechStage3;                       ///< Texts of speech level 3.

    /// The manager while its object lives.
    static inline Engine::InstanceSlot<FXManager> instance;

    /// A world-space message at `position` showing `text` in its first text widget (in `colour` when given).
    static Engine::GameObject* MakeFloatingMessage(const Engine::Vector3& position, const std::string& text);
    static Engine::GameObject* MakeFloatingMessage(const Engine::Vector3& position, const std::string& text,
                                                   Engine::Color colour);
    /// A canvas message under `fxTransform` over `worldPosition` as the effects camera sees it: at the anchored
    /// position (vx W - W / 2, vy H - H / 2) for the viewport point (vx, vy) and the canvas size W x H.
    static Engine::GameObject* MakeFloatingMessageUI(const Engine::Vector3& worldPosition, const std::string& text);
    static Engine::GameObject* MakeFloatingMessageUI(const Engine::Vector3& worldPosition, const std::string& text,
                                                     Engine::Color colour);
    /// A random emoji of `level` (1, 2, or 3 for any other) under `parent` at `localPosition`.
    static Engine::GameObject* MakFloatingEmoji(const Engine::Vector3& localPosition, Engine::Transform& parent,
                                                int level);
    /// A speech bubble showing `text` under `parent` at `localPosition`.
    static Engine::GameObject* MakeFloatingSpeech(const Engine::Vector3& localPosition, Engine::Transform& parent,
                                                  const std::string& text);
    /// A speech bubble with a random text of `speechStage1`..`speechStage3` for level 1..3; any other level shows
    /// nothing.
    static Engine::GameObject* MakeFloatingSpeech(const Engine::Vector3& localPosition, Engine::Transform& parent,
                                                  int level);

protected:
    /// Publish `instance`.
    void Awake() override;

private:
    static Engine::GameObject* WorldMessage(const Engine::Vector3& position, const std::string& text,
                                            const Engine::Color* colour);
    static Engine::GameObject* CanvasMessage(const Engine::Vector3& worldPosition, const std::string& text,
                                             const Engine::Color* colour);
};

}  // namespace Game
