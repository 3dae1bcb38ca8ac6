#pragma once

#include <string_view>

#include "game/foundation/parameters/RemoteParameterManager.h"
#include "tests/support/TestEngine.h"

namespace GameTests {

/// The persistent game scene's remote parameters for a trade test: a `RemoteParameterManager` with the shipped
/// records ("useWheelSpin" on, "uselevelProgressionMode" off), whose switches a test flips.
class TradeParameters {
public:
    explicit TradeParameters(Engine::TestEngine& engine);

    /// Set a boolean record's value; fails the test when the shipped records lack the id.
    void SetSwitch(std::string_view id, bool on);

    Game::RemoteParameterManager& manager;
};

}  // namespace GameTests
