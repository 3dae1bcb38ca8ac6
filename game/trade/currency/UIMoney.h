#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Engine {
class Text;
class TextMeshLabel;
}  // namespace Engine

namespace Game {

/// The overlay's money counter: every text widget below it shows the balance with 1 decimal and no symbol
/// (`Currency::Format`). Earning counts up, closing 5 x the frame's game time of the remaining gap each frame and
/// never passing the balance; spending shows at once. It follows the balance every frame rather than its change
/// event, so it also shows changes made with `noEvent`. Main thread.
class UIMoney final : public Engine::Behaviour {
public:
    /// The share of the remaining gap closed per second of game time while counting up.
    static constexpr double kCatchUpPerSecond = 5;

    std::vector<Engine::Ref<Engine::Text>> text;               ///< The texts below it, collected at start.
    std::vector<Engine::Ref<Engine::TextMeshLabel>> textMesh;  ///< The text-mesh labels below it, likewise.
    double displayMoney = 0;                                   ///< The amount shown.
    double lastDisplayMoney = -1;                              ///< The amount last written to the texts.

    /// Rewrite every text from `displayMoney`.
    void Refresh();

protected:
    /// Collect the texts, show the balance and refresh.
    void Start() override;
    /// Ease the shown amount toward the balance.
    void Update() override;
};

}  // namespace Game
