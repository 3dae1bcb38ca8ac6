#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
}

namespace Game {

/// A bar of image chunks that empties from its end one chunk at a time: every chunk shows the full colour when
/// the bar starts, and each `TakeHealthChunk` gives the last full one the empty colour. Main thread.
class UIHealthChunkBar final : public Engine::Behaviour {
public:
    Engine::Color healthBarColorFull = Engine::Color::white;   ///< Colour of a full chunk.
    Engine::Color healthBarColorEmpty = Engine::Color::white;  ///< Colour of an emptied chunk.
    std::vector<Engine::Ref<Engine::Image>> healthBarChunks;   ///< The chunks, in bar order.
    int currentChunk = 0;                                      ///< The number of chunks emptied.

    /// Return the number of chunks.
    [[nodiscard]] int totalChunks() const { return static_cast<int>(healthBarChunks.size()); }
    /// Return the number of chunks still full.
    [[nodiscard]] int remainingChunks() const { return totalChunks() - currentChunk; }
    /// Empty the last full chunk; nothing once none is full.
    void TakeHealthChunk();

protected:
    /// Show every chunk full.
    void Start() override;
};

}  // namespace Game
