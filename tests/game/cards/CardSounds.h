#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/game/foundation/sound/SoundFixture.h"

namespace GameTests {

/// What the card screens' sounds sound like in a test: a sound manager as the game scene has it, whose clip of each
/// sound type is named after the type ("CLICK", "SHOW_CARD", ...), and an output that hears every voice.
class CardSounds {
public:
    /// Install the output and add the manager to the scene being built (it wakes with the scene's next frame).
    CardSounds();

    /// Return the sounds heard so far, by type name.
    [[nodiscard]] std::vector<std::string> Heard() const { return heard->Audible(); }

private:
    std::shared_ptr<HeardOutput> heard = std::make_shared<HeardOutput>();
};

}  // namespace GameTests
