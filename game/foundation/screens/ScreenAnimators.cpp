/*
 * Turns a table of authored seconds into animator controllers with the states Idle, Show and Hide,
 * and puts them on screen objects. A request looks for the finished controller in the resources
 * registry first; on a miss it reads the table, itself parsed once and registered, then builds the
 * controller and registers that too. Entries that can't be used are logged and left out of the
 * table, and their screens fall back to the default lengths.
 */
#include "game/foundation/screens/ScreenAnimators.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/PropertyTree.h"
#include "game/foundation/internal/JsonResource.h"

namespace Game {

namespace {

// Registry names: the parsed table, and one controller per screen below it.
std::string ControllerName(std::string_view screenName)
{
    // For a screen named "Popup" this gives "Game/screenAnimators/Popup", which keeps controllers
    // apart from the table registered under the bare path.
    return std::string(ScreenAnimators::kTimingsResource) + "/" + std::string(screenName);
}

// Read one state's length; none (with the reason) unless it is a positive, finite number of seconds.
std::optional<float> Seconds(const Halvern::PropertyTree& entry, std::string_view state, std::string& why)
{
    const auto property = entry.GetProperty(state);
    const std::optional<float> seconds = property ? Engine::NumberText::TryParseFloat(property->Value()) : std::nullopt;
    // The finite check is needed beside the sign check: NaN compares false with 0 and would pass
    // as a length, as would infinity.
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
        why = "\"" + std::string(state) + "\" is not a positive number of seconds";
        return std::nullopt;
    }
    return seconds;
}

std::optional<ScreenAnimators::Timings> ReadTimings(const Halvern::PropertyTree& entry, std::string& why)
{
    const std::optional<float> show = Seconds(entry, "Show", why);
    // Each read depends on the one before, so `why` names the first bad state. With Show 0.3 and
    // Hide 0, it names "Hide" and Idle is not read.
    const std::optional<float> hide = show ? Seconds(entry, "Hide", why) : std::nullopt;
    const std::optional<float> idle = hide ? Seconds(entry, "Idle", why) : std::nullopt;
    if (!idle) return std::nullopt;
    return ScreenAnimators::Timings{*show, *hide, *idle};
}

// The authored table, read once per run.
const ScreenAnimators::Table& AuthoredTimings()
{
    const std::string name(ScreenAnimators::kTimingsResource);
    if (auto table = Engine::Resources::Load<ScreenAnimators::Table>(name)) return *table;
    auto table = std::make_shared<ScreenAnimators::Table>(ScreenAnimators::LoadTimings());
    // An empty table from a failed load is registered as well, so the failure is not retried or
    // logged for every screen. The registry's share also keeps the returned reference valid after
    // the local pointer ends.
    Engine::Resources::Register<ScreenAnimators::Table>(name, table);
    return *table;
}

}  // namespace

ScreenAnimators::Table ScreenAnimators::LoadTimings(std::string_view resource)
{
    const std::string path(resource);
    const std::shared_ptr<Halvern::PropertyTree> tree = internal::LoadJsonResource(resource, "Screen animations");
    if (!tree) return {};
    if (tree->HasSequentialLayout()) {
        Engine::Debug::LogError("Screen animations of " + path + " are not an object of screens.");
        return {};
    }
    // Plain values are listed apart from nested objects, so they need this pass of their own to be
    // reported; the loop below sees only objects.
    for (const auto& [screen, value] : tree->Properties())
        Engine::Debug::LogError("Screen animation " + screen + " of " + path + " skipped: it is not an object.");
    Table table;
    for (const auto& [screen, entry] : tree->PropertyTrees()) {
        std::string why;
        if (std::optional<Timings> timings = ReadTimings(*entry, why)) {
            table.emplace(screen, *timings);
        } else {
            Engine::Debug::LogError("Screen animation " + screen + " of " + path + " skipped: " + why + ".");
        }
    }
    return table;
}

std::shared_ptr<Engine::AnimatorController> ScreenAnimators::Build(std::string name, const Timings& timings)
{
    auto controller = std::make_shared<Engine::AnimatorController>(std::move(name));
    controller->AddState("Idle", timings.idleSeconds, true);  // first: the state a screen rests in
    controller->AddState("Show", timings.showSeconds);
    controller->AddState("Hide", timings.hideSeconds);
    // Normalized time 1 is the end of the state, so a Show of 0.3 seconds raises its event after
    // 0.3 seconds at speed 1. The two event names must match the table in
    // UIBaseScreen::OnAnimationEvent, or panels stay up after Hide and callbacks don't run.
    controller->AddEventAtNormalizedTime("Show", 1.0f, {.functionName = "OnShowAnimationFinished"});
    controller->AddEventAtNormalizedTime("Hide", 1.0f, {.functionName = "OnHideAnimationFinished"});
    return controller;
}

std::shared_ptr<Engine::AnimatorController> ScreenAnimators::Controller(std::string_view screenName)
{
    const std::string name = ControllerName(screenName);
    if (auto controller = Engine::Resources::Load<Engine::AnimatorController>(name)) return controller;
    const Table& table = AuthoredTimings();
    // Starts at the defaults of 0.3, 0.25 and 0.3 seconds, which stand when the table has no
    // entry. The warning comes once per screen name, since later calls find the registered
    // controller.
    Timings timings;
    if (const auto found = table.find(screenName); found != table.end()) {
        timings = found->second;
    } else {
        Engine::Debug::LogWarning("No screen animation for '" + std::string(screenName) + "' in " +
                                  std::string(kTimingsResource) + "; it plays the default lengths.");
    }
    auto controller = Build(std::string(screenName), timings);
    Engine::Resources::Register<Engine::AnimatorController>(name, controller);
    return controller;
}

Engine::Animator& ScreenAnimators::AddAnimator(Engine::GameObject& screenObject, std::string_view screenName)
{
    Engine::Animator* animator = screenObject.GetComponent<Engine::Animator>();
    // An animator already on the object is reused, but its controller and update mode are
    // overwritten.
    if (animator == nullptr) animator = &screenObject.AddComponent<Engine::Animator>();
    animator->runtimeAnimatorController = Controller(screenName);
    // Screens keep animating while a tutorial or a popup holds the game's time scale at 0.
    animator->updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    return *animator;
}

}  // namespace Game
