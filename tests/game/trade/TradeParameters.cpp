/*
 * Puts a parameter manager into the test engine, fills it with the shipped records and lets a test
 * flip their boolean values in place.
 */
#include "tests/game/trade/TradeParameters.h"

#include <gtest/gtest.h>

namespace GameTests {

namespace {

Game::RemoteParameterManager& MakeManager(Engine::TestEngine& engine)
{
    auto& manager = engine.CreateObject("RemoteParameterManager").AddComponent<Game::RemoteParameterManager>();
    manager.remoteParameters = Game::RemoteParameterManager::LoadRecords();
    return manager;
}

}  // namespace

// Only a reference is kept; the manager belongs to an object created in `engine`.
TradeParameters::TradeParameters(Engine::TestEngine& engine) : manager(MakeManager(engine)) {}

void TradeParameters::SetSwitch(std::string_view id, bool on)
{
    for (auto& record : manager.remoteParameters) {
        if (record.id == id) {
            record.boolValue = on;
            return;
        }
    }
    // A non-fatal failure: the test goes on with its records unchanged.
    ADD_FAILURE() << "no shipped remote parameter " << id;
}

}  // namespace GameTests
