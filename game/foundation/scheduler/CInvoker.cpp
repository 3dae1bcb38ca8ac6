#include "game/foundation/scheduler/CInvoker.h"

#include <exception>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/runtime/Guid.h"
#include "game/foundation/internal/EngineReset.h"
#include "game/foundation/internal/InvokerClock.h"

namespace Game {

namespace {

std::string Describe(const CInvoker::Id& id)
{
    return id ? "the action with id '" + *id + "'" : std::string("the action without an id");
}

// Run the item's action; return the text of what it threw, or none.
std::optional<std::string> Run(const CInvoker::InvokableItem& item)
{
    try {
        item.func();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        return std::string("an unknown exception");
    }
}

}  // namespace

bool CInvoker::CallHandle::Cancel() const
{
    return CancelInvoke(id);
}

bool CInvoker::CallHandle::IsValid() const
{
    return HasTimer(id);
}

void CInvoker::CallHandle::AddRepetitions(int num) const
{
    CInvoker::AddRepetitions(id, num);
}

CInvoker& CInvoker::Instance()
{
    if (CInvoker* current = _instance.Get()) return *current;
    Engine::GameObject& object = Engine::CreateObject(kObjectName);
    // Persistent from the start: a scheduler first used in the frame in which a single load replaces the scene
    // would otherwise lose its items with that scene.
    Engine::DontDestroyOnLoad(object);
    CInvoker& created = object.AddComponent<CInvoker>();
    _instance = created;
    internal::ResetWithEngine(&_instance, [] { _instance.Clear(); });
    return created;
}

void CInvoker::InvokeDelayed(std::function<void()> func, double delaySeconds, Id id)
{
    Schedule(std::move(func), delaySeconds, 1, std::move(id));
}

void CInvoker::InvokeDelayedRepeating(std::function<void()> func, double delaySeconds, int repetitions, Id id)
{
    Schedule(std::move(func), delaySeconds, repetitions, std::move(id));
}

CInvoker::CallHandle CInvoker::InvokeDelayedCancelable(std::function<void()> func, double delaySeconds, int repetitions)
{
    CallHandle handle{Engine::Guid::NewGuid().ToString()};
    Schedule(std::move(func), delaySeconds, repetitions, handle.id);
    return handle;
}

bool CInvoker::CancelInvoke(const Id& id)
{
    bool found = false;
    for (InvokableItem& item : Instance().invokeList) {
        if (item.id != id) continue;
        item.repetitions = 0;
        found = true;
    }
    return found;
}

void CInvoker::CancelAll()
{
    for (InvokableItem& item : Instance().invokeList)
        item.repetitions = 0;
}

bool CInvoker::HasTimer(const Id& id)
{
    for (const InvokableItem& item : Instance().invokeList) {
        if (item.id == id) return true;
    }
    return false;
}

void CInvoker::AddRepetitions(const Id& timerID, int num)
{
    for (InvokableItem& item : Instance().invokeList) {
        if (item.id == timerID) item.repetitions += num;
    }
}

void CInvoker::Schedule(std::function<void()> func, double delaySeconds, int repetitions, Id id)
{
    // During the first frame the delay counts from start-up, as the launch's callers expect of a clock that has
    // not begun; the item may then be due already.
    const double executeAtTime =
        Engine::Time::frameCount() <= 1 ? delaySeconds : internal::InvokerRealTime() + delaySeconds;
    Instance().invokeListPendingAddition.push_back(
        InvokableItem{std::move(func), executeAtTime, std::move(id), delaySeconds, repetitions});
}

void CInvoker::Update()
{
    Step();
}

void CInvoker::Step()
{
    const double now = internal::InvokerRealTime();
    fRealDeltaTime = now - fRealTimeLastFrame;
    fRealTimeLastFrame = now;

    for (InvokableItem& item : invokeListPendingAddition)
        invokeList.push_back(std::move(item));
    invokeListPendingAddition.clear();

    // Actions only append to the pending list and change fields of items, so indices stay valid over the walk.
    const Engine::Ref<CInvoker> self(*this);
    for (std::size_t i = 0; i < invokeList.size(); ++i) {
        InvokableItem& item = invokeList[i];
        if (item.executeAtTime > internal::InvokerRealTime()) continue;
        int owed = item.repetitions;
        if (owed > 0 && item.func) {
            const std::optional<std::string> failure = Run(item);
            if (!self) return;  // the action destroyed the scheduler at once: nothing of it may be touched
            if (failure) {
                Engine::Debug::LogError("CInvoker: " + Describe(item.id) + " threw: " + *failure);
                item.repetitions = 0;  // removed below; a throwing action must not starve the items behind it
                continue;
            }
            owed = item.repetitions;  // a cancel or an added run made by the action counts
        }
        item.repetitions = owed - 1;
        if (item.repetitions > 0) item.executeAtTime = internal::InvokerRealTime() + item.delay;
    }
    std::erase_if(invokeList, [](const InvokableItem& item) { return item.repetitions <= 0; });
}

}  // namespace Game
