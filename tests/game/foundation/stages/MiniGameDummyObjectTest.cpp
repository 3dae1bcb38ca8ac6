/*
 * Checks what a marker component does to its target once the engine runs: destroy it, show it, or
 * leave it alone. Each row builds a small hierarchy of a parent, a marker object below it and a
 * hidden target, optionally with a destroying marker on the parent and a `MiniGameManager`.
 * Showing is held back just when both of those are present; either one alone changes nothing.
 */
#include "game/foundation/stages/MiniGameDummyObject.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/foundation/minigames/MiniGameGlobal.h"
#include "game/foundation/minigames/MiniGameManager.h"
#include "game/foundation/minigames/MiniGameSelector.h"
#include "tests/support/TestEngine.h"

namespace {

using Dummy = Game::MiniGameDummyObject;
using Kind = Dummy::DummyBehaviour;

struct DummyCase {
    const char* name;
    Kind kind;
    bool ownObject;       ///< The target is left empty: the marker's own object.
    bool parentDestroys;  ///< A destroying marker sits on the marker object's parent.
    bool withManager;     ///< The older sequencer's manager exists.
    bool targetAlive;
    // Compared just when the target survives; rows that destroy it leave this false.
    bool targetShown;
};

class MiniGameDummyObjectTest : public testing::TestWithParam<DummyCase> {};

TEST_P(MiniGameDummyObjectTest, DestroysOrShowsItsTargetWhenCreated)
{
    const DummyCase& row = GetParam();
    Engine::TestEngine engine;
    if (row.withManager) {
        auto& manager = engine.CreateObject("MiniGameManager").AddComponent<Game::MiniGameManager>();
        // Both are filled in before the first frame is stepped, as are the marker's own fields
        // further down.
        manager.global = std::make_shared<Game::MiniGameGlobal>();
        manager.selector = std::make_shared<Game::MiniGameSelector>();
    }
    Engine::GameObject& parent = engine.CreateObject("Stage");
    Engine::GameObject& object = engine.CreateObject("Marker");
    object.transform().SetParent(&parent.transform());
    // Created inactive, so a target that ends up active was shown by the marker.
    Engine::GameObject& target = engine.CreateObject("Target", false);
    if (row.parentDestroys) {
        // The parent's marker gets a victim of its own. With its target left empty it would
        // destroy the parent, and the marker under test along with it.
        Engine::GameObject& doomed = engine.CreateObject("Doomed", false);
        // Its behaviour is not set, so this marker relies on destroying being the default.
        auto& destroyer = parent.AddComponent<Dummy>();
        destroyer.target = doomed;
    }
    auto& marker = object.AddComponent<Dummy>();
    marker.behaviour = row.kind;
    if (!row.ownObject) marker.target = target;
    Engine::GameObject& acted = row.ownObject ? object : target;
    if (row.ownObject && row.kind == Kind::ACTIVATE_ON_AWAKE) object.SetActive(true);
    // Taken before the engine runs: the plain reference `acted` dangles once the object is
    // destroyed, while the `Ref` then tests false.
    const Engine::Ref<Engine::GameObject> actedRef(acted);
    engine.StepFrames(2);

    EXPECT_EQ(static_cast<bool>(actedRef), row.targetAlive);
    if (actedRef) EXPECT_EQ(actedRef->activeSelf(), row.targetShown);
}

// The last three rows walk through the condition: destroying parent alone shows the target, parent
// and manager together leave it hidden, manager alone shows it again.
INSTANTIATE_TEST_SUITE_P(
    Markers, MiniGameDummyObjectTest,
    testing::Values(DummyCase{"DestroysItsTarget", Kind::DESTROY_ON_AWAKE, false, false, false, false, false},
                    DummyCase{"EmptyTargetIsItsOwnObject", Kind::DESTROY_ON_AWAKE, true, false, false, false, false},
                    DummyCase{"ShowsItsTarget", Kind::ACTIVATE_ON_AWAKE, false, false, false, true, true},
                    DummyCase{"ShowsUnderADestroyingMarkerWithoutTheSequencer", Kind::ACTIVATE_ON_AWAKE, false, true,
                              false, true, true},
                    DummyCase{"GivesWayUnderADestroyingMarkerWhileTheSequencerRuns", Kind::ACTIVATE_ON_AWAKE, false,
                              true, true, true, false},
                    DummyCase{"ShowsWhileTheSequencerRunsWithoutADestroyingMarker", Kind::ACTIVATE_ON_AWAKE, false,
                              false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
