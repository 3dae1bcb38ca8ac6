#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class Template;
class Transform;
}  // namespace Engine

namespace FortuneWheel {

class GameController;
class PieceObject;
class Stopper;

/// The fortune wheel's authored parts: the eight pieces ("Game/Trade/Wheel/wheel": category by name, colour,
/// chance, confetti texture; the category icons; `controlResultReward`), the piece template (background, icon,
/// amount label under its own parent, and a pin tagged "PinPoint" at the piece's outer edge) and the pointer (a 2D
/// trigger on a kinematic 2D body, with its animator). Main thread, with a running engine.
class WheelContent {
public:
    static constexpr std::string_view kResource = "Game/Trade/Wheel/wheel";
    /// The registered name of the piece template.
    static constexpr const char* kPieceTemplateName = "Game/Trade/WheelPiece";
    /// Canvas units from the wheel's centre to a pin (and to the pointer's trigger).
    static constexpr float kPinRadius = 300.0f;

    WheelContent() = delete;

    /// Fill `controller`'s pieces, category icons and `controlResultReward` from `resource`; return false, with one
    /// error line and the controller unchanged, when it is missing or not the expected JSON.
    static bool Load(GameController& controller, std::string_view resource = kResource);

    /// Return the piece template, registered at first use in an engine run.
    [[nodiscard]] static std::shared_ptr<Engine::Template> PieceTemplate();
    /// Build an inactive piece from the template under `parent`, for the controller's `pieceTemplate`.
    static PieceObject& BuildPieceTemplate(Engine::Transform& parent);
    /// Add the pointer under `parent`, over the pins' circle at the top of the wheel centred at the parent's origin.
    static Stopper& AddPointer(Engine::GameObject& parent);
};

}  // namespace FortuneWheel
