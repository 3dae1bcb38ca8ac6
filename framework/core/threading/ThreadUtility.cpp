#include "framework/core/threading/ThreadUtility.h"

#include <pthread.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Log.h"
#include "framework/core/threading/TaskCanceledError.h"
#include "framework/core/threading/ThreadAbortError.h"
#include "framework/core/threading/internal/ThreadRunState.h"

namespace Halvern::Utility {

namespace {

constexpr std::string_view kNeverDispatched =
    "The main thread dispatcher has never been called, so callbacks sent to the main thread from other threads "
    "will not run. Call ThreadUtility.InvokeAwaitingCallbacks once per frame: the EngineHostService does, once it "
    "is installed.";
constexpr std::string_view kCallbackFailed = "Exception while executing a main thread callback:\n{0}";
constexpr std::string_view kThreadFailed = "Exception while executing thread:\n{0}";
constexpr std::size_t kMaxThreadNameBytes = 15;  // the kernel's limit for a thread name

// The queue is a lock-free stack: an append pushes with one compare-and-swap, a drain takes the whole stack with
// one exchange and reverses it into append order. Only taking a callback back needs the mutex, which keeps a drain
// from freeing the nodes it walks.
struct Node {
    ::Engine::Delegate<> callback;
    Node* next = nullptr;
    std::atomic<bool> claimed{false};  // set by the drain that runs it or by the removal that takes it back
};

struct Dispatch {
    std::atomic<Node*> head{nullptr};
    std::mutex takeMutex;
    std::atomic<std::thread::id> mainThreadId{};
    std::atomic<bool> wasDispatched{false};

    Dispatch() = default;
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;
    ~Dispatch() { Free(Take()); }

    Node* Take()
    {
        std::lock_guard lock(takeMutex);
        return head.exchange(nullptr, std::memory_order_acquire);
    }
    static void Free(Node* node)
    {
        while (node != nullptr) {
            Node* next = node->next;
            delete node;
            node = next;
        }
    }
};

Dispatch& Queue()
{
    static Dispatch dispatch;
    return dispatch;
}

struct RegisteredThread {
    std::thread thread;
    std::shared_ptr<internal::ThreadRunState> state;
};

// Destroyed at process exit: every thread still registered is joined there, never dropped while joinable.
struct Registry {
    std::mutex mutex;
    std::vector<RegisteredThread> threads;

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry() { ThreadUtility::JoinThreads(); }
};

Registry& Threads()
{
    static Registry registry;
    return registry;
}

bool IsFinished(const internal::ThreadRunState& state)
{
    std::lock_guard lock(state.mutex);
    return state.finished;
}

void NameCurrentThread(const std::string& name)
{
    std::string shortName = name.substr(0, kMaxThreadNameBytes);
    pthread_setname_np(pthread_self(), shortName.c_str());
}

// Log a run's error and return its result text: an abort (direct, or nested one level down), a cancelled task, or
// any other error.
std::string Classify(const std::exception_ptr& error, const std::string& name)
{
    try {
        std::rethrow_exception(error);
    } catch (const ThreadAbortError&) {
        HALVERN_LOG.Error("Thread aborted while executing " + name);
        return "Aborted";
    } catch (const TaskCanceledError&) {
        return "Async task cancelled.";
    } catch (const std::exception& failure) {
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&failure)) {
            try {
                if (nested->nested_ptr()) std::rethrow_exception(nested->nested_ptr());
            } catch (const ThreadAbortError&) {
                HALVERN_LOG.Error("Thread aborted with nested exception while executing " + name);
                return "Aborted with nested exception";
            } catch (...) {  // an inner error of any other kind: reported with the outer one below
            }
        }
    } catch (...) {  // not a std::exception: reported below
    }
    HALVERN_LOG.ErrorFormat(kThreadFailed, Halvern::FullErrorText(error));
    return "Unexpected error";
}

}  // namespace

void ThreadUtility::InstallEngineHooks()
{
    ::Engine::AddLoadHook(
        ::Engine::LoadHook::AfterFirstScene, [] { SetMainThreadId(); }, kMainThreadHookOrder);
    ::Engine::OnShutdown([] { Reset(); });
}

void ThreadUtility::SetMainThreadId()
{
    Queue().mainThreadId.store(std::this_thread::get_id());
}

bool ThreadUtility::IsMainThread()
{
    return Queue().mainThreadId.load() == std::this_thread::get_id();
}

void ThreadUtility::ExecuteOnMainThread(std::function<void()> callback)
{
    if (!callback) return;
    ExecuteOnMainThread(::Engine::MakeDelegate<>(std::move(callback)));
}

void ThreadUtility::ExecuteOnMainThread(const ::Engine::Delegate<>& callback)
{
    if (!callback || !*callback) return;
    if (!IsMainThread()) {
        AddAwaitingCallback(callback);
        return;
    }
    if (!Queue().wasDispatched.load(std::memory_order_relaxed)) HALVERN_LOG.Warning(kNeverDispatched);
    (*callback)();
}

void ThreadUtility::InvokeAwaitingCallbacks()
{
    Dispatch& dispatch = Queue();
    dispatch.wasDispatched.store(true, std::memory_order_relaxed);
    Node* taken = dispatch.Take();
    std::vector<Node*> batch;
    for (Node* node = taken; node != nullptr; node = node->next)
        batch.push_back(node);
    struct FreeBatch {
        Node* first;
        ~FreeBatch() { Dispatch::Free(first); }
    } freeBatch{taken};  // even if logging an error throws
    for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
        Node& node = **it;
        if (node.claimed.exchange(true)) continue;  // taken back before its turn
        try {
            (*node.callback)();
        } catch (...) {
            HALVERN_LOG.ErrorFormat(kCallbackFailed, Halvern::FullErrorText(std::current_exception()));
        }
    }
}

void ThreadUtility::AddAwaitingCallback(const ::Engine::Delegate<>& callback)
{
    if (!callback || !*callback) return;
    auto owned = std::make_unique<Node>();
    owned->callback = callback;
    Node* node = owned.release();  // the stack owns it until a drain, a reset or the process end frees it
    Dispatch& dispatch = Queue();
    node->next = dispatch.head.load(std::memory_order_relaxed);
    while (
        !dispatch.head.compare_exchange_weak(node->next, node, std::memory_order_release, std::memory_order_relaxed)) {
    }
}

bool ThreadUtility::RemoveAwaitingCallback(const ::Engine::Delegate<>& callback)
{
    if (!callback) return false;
    Dispatch& dispatch = Queue();
    std::lock_guard lock(dispatch.takeMutex);
    // Newest first: the stack's order, and the latest addition is the one to take back.
    for (Node* node = dispatch.head.load(std::memory_order_acquire); node != nullptr; node = node->next) {
        if (node->callback == callback && !node->claimed.exchange(true)) return true;
    }
    return false;
}

bool ThreadUtility::HasAwaitingCallbacks()
{
    Dispatch& dispatch = Queue();
    std::lock_guard lock(dispatch.takeMutex);
    for (Node* node = dispatch.head.load(std::memory_order_acquire); node != nullptr; node = node->next) {
        if (!node->claimed.load()) return true;
    }
    return false;
}

std::shared_ptr<ManagedThread> ThreadUtility::RunMethodInThread(std::string methodName, std::function<void()> method,
                                                                std::function<void()> callback)
{
    return Start(std::move(methodName),
                 [method = std::move(method), callback = std::move(callback)](
                     const std::shared_ptr<internal::ThreadRunState>& state) { RunBody(state, method, callback); });
}

std::shared_ptr<ManagedThread> ThreadUtility::RunMethodInThreadAsync(std::string methodName,
                                                                     std::function<std::future<void>()> method,
                                                                     std::function<void()> callback)
{
    std::function<void()> awaited;
    if (method) {
        awaited = [method = std::move(method)] {
            std::future<void> task = method();
            if (!task.valid()) throw std::future_error(std::future_errc::no_state);
            task.get();
        };
    }
    return Start(std::move(methodName),
                 [awaited = std::move(awaited), callback = std::move(callback)](
                     const std::shared_ptr<internal::ThreadRunState>& state) { RunBody(state, awaited, callback); });
}

std::shared_ptr<ManagedThread> ThreadUtility::Start(
    std::string name, std::function<void(const std::shared_ptr<internal::ThreadRunState>&)> body)
{
    auto state = std::make_shared<internal::ThreadRunState>();
    state->name = std::move(name);
    Registry& registry = Threads();
    std::lock_guard lock(registry.mutex);
    // Finished runs are only waiting to be joined: join them now so the registry stays small.
    std::erase_if(registry.threads, [](RegisteredThread& entry) {
        if (!IsFinished(*entry.state) || entry.thread.get_id() == std::this_thread::get_id()) return false;
        entry.thread.join();
        return true;
    });
    std::thread thread([state, body = std::move(body)] { body(state); });
    {
        std::lock_guard stateLock(state->mutex);
        state->id = thread.get_id();
    }
    registry.threads.push_back(RegisteredThread{std::move(thread), state});
    return std::make_shared<ManagedThread>(ManagedThread::Key(), state);
}

void ThreadUtility::RunBody(const std::shared_ptr<internal::ThreadRunState>& state, const std::function<void()>& method,
                            const std::function<void()>& callback)
{
    // Nothing may leave a thread body: an escaping error ends the process.
    try {
        NameCurrentThread(state->name);
        std::optional<std::string> result;
        if (!method) {
            HALVERN_LOG.Error("Target method passed to the thread is null");
        } else {
            HALVERN_LOG.InfoFormat("[Thread / {0}] Started", state->name);
            result = "Success";
            try {
                method();
            } catch (...) {
                result = Classify(std::current_exception(), state->name);
            }
            HALVERN_LOG.InfoFormat("[Thread / {0}] Result: {1}", state->name, *result);
            if (callback) {
                try {
                    callback();
                } catch (...) {
                    HALVERN_LOG.ErrorFormat(kThreadFailed, Halvern::FullErrorText(std::current_exception()));
                }
            }
        }
        std::lock_guard lock(state->mutex);
        state->result = std::move(result);
    } catch (...) {  // logging itself failed: the run still ends below
    }
    {
        std::lock_guard lock(state->mutex);
        state->finished = true;
    }
    state->ended.notify_all();
}

void ThreadUtility::JoinThreads()
{
    Registry& registry = Threads();
    std::vector<RegisteredThread> joining;
    {
        std::lock_guard lock(registry.mutex);
        joining.swap(registry.threads);
    }
    std::vector<RegisteredThread> self;
    for (RegisteredThread& entry : joining) {
        if (entry.thread.get_id() == std::this_thread::get_id()) {
            self.push_back(std::move(entry));  // a thread cannot join itself: it stays registered
            continue;
        }
        entry.thread.join();
    }
    if (self.empty()) return;
    std::lock_guard lock(registry.mutex);
    for (RegisteredThread& entry : self)
        registry.threads.push_back(std::move(entry));
}

void ThreadUtility::Reset()
{
    JoinThreads();
    Dispatch& dispatch = Queue();
    Dispatch::Free(dispatch.Take());
    dispatch.mainThreadId.store(std::thread::id());
    dispatch.wasDispatched.store(false);
}

}  // namespace Halvern::Utility
