/*
 * Checks which behaviour hooks the per-frame passes call, in what order, and what happens when
 * behaviours change or throw in the middle of a pass. The first part counts calls for types that
 * override hooks in different ways. The second part has each hook write a line to a shared
 * journal, so one comparison covers both which hooks ran and their order. One behaviour runs ahead
 * of the others and alters them, which shows whether the same pass already respects the change.
 */
#include "engine/internal/ObjectRegistry.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::Behaviour;
using Engine::GameObject;

// ---------------------------------------------------------------------------------------------------------------
// The per-frame passes call every hook a behaviour type overrides, however it overrides it.

struct Counts {
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;
};

class ProtectedHooks : public Behaviour {
public:
    // This must be set before the first frame, because the hooks use it without a null check.
    Counts* counts = nullptr;

protected:
    void FixedUpdate() override { ++counts->fixedUpdates; }
    void Update() override { ++counts->updates; }
    void LateUpdate() override { ++counts->lateUpdates; }
};

class PublicHooks : public Behaviour {
public:
    Counts* counts = nullptr;
    void FixedUpdate() override { ++counts->fixedUpdates; }
    void Update() override { ++counts->updates; }
    void LateUpdate() override { ++counts->lateUpdates; }
};

// Private overrides in a final type can be reached only by a virtual call through the base, so
// finding them must not depend on naming them from outside.
class PrivateHooks final : public Behaviour {
public:
    Counts* counts = nullptr;

private:
    void FixedUpdate() override { ++counts->fixedUpdates; }
    void Update() override { ++counts->updates; }
    void LateUpdate() override { ++counts->lateUpdates; }
};

// Declares no hook of its own, so a check that looked only at the type itself would miss all
// three.
class InheritedHooks final : public ProtectedHooks {};

/// Overrides one hook and inherits the others from a base that overrides them.
class MixedHooks final : public ProtectedHooks {
protected:
    // Adding 10 instead of 1 tells this override from the inherited one: a call to the base
    // version would give 6 after six frames, not 60.
    void Update() override { counts->updates += 10; }
};

template <class T>
void AddCounting(GameObject& object, Counts& counts)
{
    // Setting the pointer after the component is added is early enough, as the counting hooks run
    // only when frames are stepped.
    object.AddComponent<T>().counts = &counts;
}

struct HookCase {
    const char* name;
    // Holds one instantiation of AddCounting, which lets a plain table row choose the component
    // type.
    std::function<void(GameObject&, Counts&)> add;
    int updatesPerFrame;
};

class FrameHooksTest : public testing::TestWithParam<HookCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(FrameHooksTest, EveryOverrideIsCalled)
{
    Counts counts;
    GetParam().add(engine.CreateObject("Counted"), counts);
    engine.StepFrames(6, 0.02);  // the first frame has no game time, so five fixed steps
    EXPECT_EQ(counts.fixedUpdates, 5);
    // Update runs once in every frame, including the first, unlike the fixed steps.
    EXPECT_EQ(counts.updates, 6 * GetParam().updatesPerFrame);
    EXPECT_EQ(counts.lateUpdates, 6);
}

INSTANTIATE_TEST_SUITE_P(Types, FrameHooksTest,
                         testing::Values(HookCase{"Protected", AddCounting<ProtectedHooks>, 1},
                                         HookCase{"Public", AddCounting<PublicHooks>, 1},
                                         HookCase{"PrivateInAFinalType", AddCounting<PrivateHooks>, 1},
                                         HookCase{"InheritedFromABase", AddCounting<InheritedHooks>, 1},
                                         HookCase{"OneOwnTwoInherited", AddCounting<MixedHooks>, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------------------
// Changes made during a pass apply to the rest of that pass.

using Journal = std::shared_ptr<std::vector<std::string>>;
using Lines = std::vector<std::string>;

class Noted : public Behaviour {
public:
    Journal journal;

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook)
    {
        // Without a journal the hook leaves no line, so a behaviour works before one is assigned.
        if (journal) journal->push_back(gameObject().name + "." + hook);
    }
};

/// Runs first and, in its first Update after being armed, changes the behaviours after it.
class Changer final : public Behaviour {
public:
    static constexpr int kExecutionOrder = -100;
    bool armed = false;
    // Refs left empty are skipped, so a test sets only the changes it wants.
    Engine::Ref<Noted> disable;
    Engine::Ref<GameObject> deactivate;
    Engine::Ref<Noted> enable;
    Engine::Ref<GameObject> destroyNow;

protected:
    void Update() override
    {
        if (!armed) return;
        // Disarmed before the changes are made, so they happen in one frame only.
        armed = false;
        if (Noted* noted = disable.Get()) noted->enabled = false;
        if (GameObject* object = deactivate.Get()) object->SetActive(false);
        if (Noted* noted = enable.Get()) noted->enabled = true;
        if (GameObject* object = destroyNow.Get()) Engine::DestroyImmediate(*object);
    }
};

class PassChangesTest : public testing::Test {
protected:
    Noted& AddNoted(GameObject& object)
    {
        Noted& noted = object.AddComponent<Noted>();
        // OnEnable comes with the first step, not within AddComponent, so a journal set here still
        // records it.
        noted.journal = journal;
        return noted;
    }

    Engine::TestEngine engine;
    // Each Noted shares ownership of this list, so a hook that runs while the engine is torn down
    // still has a list to write to.
    Journal journal = std::make_shared<std::vector<std::string>>();
};

TEST_F(PassChangesTest, ApplyToTheBehavioursLaterInThePass)
{
    Changer& changer = engine.CreateObject("Changer").AddComponent<Changer>();
    Noted& disabled = AddNoted(engine.CreateObject("Disabled"));
    GameObject& parent = engine.CreateObject("Parent");
    AddNoted(parent.CreateChild("Child"));  // deactivated through its parent
    Noted& enabled = AddNoted(engine.CreateObject("Enabled"));
    GameObject& doomed = engine.CreateObject("Doomed");
    AddNoted(doomed);
    engine.Step();  // every behaviour starts
    // Done before the journal is cleared, so this OnDisable does not show up in the expected
    // lines.
    enabled.enabled = false;
    journal->clear();

    changer.disable = disabled;
    changer.deactivate = parent;
    changer.enable = enabled;
    changer.destroyNow = doomed;
    changer.armed = true;
    engine.Step();
    // The first five lines are written while the changer's Update is still running, since each
    // change calls its hooks at once. After that only Enabled is left to update: it was switched
    // on in this very pass and still gets both of its frame hooks.
    EXPECT_EQ(*journal, (Lines{"Disabled.OnDisable", "Child.OnDisable", "Enabled.OnEnable", "Doomed.OnDisable",
                               "Doomed.OnDestroy", "Enabled.Update", "Enabled.LateUpdate"}));

    journal->clear();
    disabled.enabled = true;
    parent.SetActive(true);
    engine.Step();
    // The two OnEnable lines come from the assignments before the step. Then Update runs for every
    // behaviour before the first LateUpdate, each pass in order of creation, and Doomed no longer
    // appears.
    EXPECT_EQ(*journal, (Lines{"Disabled.OnEnable", "Child.OnEnable", "Disabled.Update", "Child.Update",
                               "Enabled.Update", "Disabled.LateUpdate", "Child.LateUpdate", "Enabled.LateUpdate"}));
}

/// Destroys its own object, then throws: the log must not read the freed behaviour.
class SelfDestroyingThrower final : public Behaviour {
protected:
    void Update() override
    {
        // This frees the behaviour while its own Update is running, so nothing after it may touch
        // a member.
        Engine::DestroyImmediate(gameObject());
        throw std::runtime_error("gone");
    }
};

class NamedThrower final : public Behaviour {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(PassChangesTest, AThrowingHookIsLoggedWithItsBehaviourWhileItLives)
{
    engine.CreateObject("Bad").AddComponent<NamedThrower>();
    engine.CreateObject("Gone").AddComponent<SelfDestroyingThrower>();
    AddNoted(engine.CreateObject("After"));
    engine.Step();
    // Two behaviours threw earlier in the same pass, yet this one gets all its hooks, so an
    // exception ends only the hook that threw it.
    EXPECT_EQ(*journal, (Lines{"After.OnEnable", "After.Update", "After.LateUpdate"}));
    std::vector<std::string> lines;
    for (const auto& entry : engine.Log().Entries()) {
        if (entry.type == Engine::LogType::Exception) lines.push_back(Engine::Debug::FormatLine(entry));
    }
    // The context is the name of the object. Bad still exists and is named, while Gone was
    // destroyed before the throw, so its line carries the message alone.
    EXPECT_EQ(lines, (std::vector<std::string>{"Exception: boom (context: Bad)", "Exception: gone"}));
}

}  // namespace
