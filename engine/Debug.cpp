#include "engine/Debug.h"

#include "engine/Object.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

// One registered sink. Delivery counts itself in `active` so RemoveSink can wait until no other thread is still
// inside the sink: its owner may free what the sink captures right after removing it.
struct SinkSlot {
    Debug::SinkId id = 0;
    Debug::Sink sink;
    std::mutex mutex;
    std::condition_variable idle;
    int active = 0;
    bool removed = false;
};

struct Console {
    std::mutex mutex;  // guards the sink list and keeps echoed lines whole
    std::vector<std::shared_ptr<SinkSlot>> sinks;
    Debug::SinkId nextId = 1;
    std::atomic<bool> echo{true};
};

Console& TheConsole()
{
    static Console console;
    return console;
}

// One sink running on this thread, linked to the one it runs inside. The nodes live on the stack of `Deliver`, so
// the thread-local head has nothing to destroy: logging stays safe while other thread-locals are torn down.
struct RunningSink {
    const SinkSlot* slot;
    const RunningSink* outer;
};

// Sinks currently running on this thread, innermost first: a nested log skips them instead of recursing.
thread_local const RunningSink* runningSinks = nullptr;

int RunningCount(const SinkSlot* slot)
{
    int count = 0;
    for (const RunningSink* at = runningSinks; at != nullptr; at = at->outer)
        count += at->slot == slot ? 1 : 0;
    return count;
}

// Caller holds the console mutex. One fwrite per line: stderr is unbuffered, so the line leaves in one piece.
void WriteLineLocked(const std::string& line)
{
    std::string text = line;
    text.push_back('\n');
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void WriteNote(const std::string& line)
{
    Console& console = TheConsole();
    const std::lock_guard lock(console.mutex);
    WriteLineLocked(line);
}

void Deliver(SinkSlot& slot, const LogEntry& entry)
{
    if (RunningCount(&slot) > 0) return;
    {
        const std::lock_guard lock(slot.mutex);
        if (slot.removed || !slot.sink) return;
        ++slot.active;
    }
    const RunningSink running{&slot, runningSinks};
    runningSinks = &running;
    try {
        slot.sink(entry);
    } catch (const std::exception& error) {
        WriteNote(std::string("Log sink threw: ") + error.what());
    } catch (...) {
        WriteNote("Log sink threw an unknown exception");
    }
    runningSinks = running.outer;
    {
        const std::lock_guard lock(slot.mutex);
        --slot.active;
    }
    slot.idle.notify_all();
}

}  // namespace

void Debug::Log(std::string_view message, const Object* context)
{
    Write(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const Object* context)
{
    Write(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Object* context)
{
    Write(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& error, const Object* context)
{
    Write(LogType::Exception, error.what(), context);
}

Debug::SinkId Debug::AddSink(Sink sink)
{
    auto slot = std::make_shared<SinkSlot>();
    slot->sink = std::move(sink);
    Console& console = TheConsole();
    const std::lock_guard lock(console.mutex);
    slot->id = console.nextId++;
    console.sinks.push_back(slot);
    return slot->id;
}

void Debug::RemoveSink(SinkId id)
{
    std::shared_ptr<SinkSlot> slot;
    {
        Console& console = TheConsole();
        const std::lock_guard lock(console.mutex);
        const auto found = std::find_if(console.sinks.begin(), console.sinks.end(),
                                        [id](const std::shared_ptr<SinkSlot>& each) { return each->id == id; });
        if (found == console.sinks.end()) return;
        slot = *found;
        console.sinks.erase(found);
    }
    // Calls of this sink further up our own stack cannot finish while we wait: leave them out of the count.
    const int ownCalls = RunningCount(slot.get());
    std::unique_lock lock(slot->mutex);
    slot->removed = true;
    slot->idle.wait(lock, [&] { return slot->active <= ownCalls; });
}

void Debug::SetEcho(bool echo)
{
    TheConsole().echo = echo;
}

bool Debug::IsEchoing()
{
    return TheConsole().echo;
}

std::string Debug::FormatLine(const LogEntry& entry)
{
    std::string line;
    switch (entry.type) {
        case LogType::Log:
            break;
        case LogType::Warning:
            line = "Warning: ";
            break;
        case LogType::Error:
            line = "Error: ";
            break;
        case LogType::Exception:
            line = "Exception: ";
            break;
    }
    line += entry.message;
    if (entry.contextId != 0) line += " (context: " + entry.contextName + ")";
    return line;
}

void Debug::Write(LogType type, std::string_view message, const Object* context)
{
    LogEntry entry;
    entry.type = type;
    entry.message = message;
    if (context != nullptr) {
        entry.contextName = context->Name();
        entry.contextId = context->GetInstanceID();
    }

    std::vector<std::shared_ptr<SinkSlot>> sinks;
    {
        Console& console = TheConsole();
        const std::lock_guard lock(console.mutex);
        if (console.echo) WriteLineLocked(FormatLine(entry));
        sinks = console.sinks;  // a snapshot: sinks run unlocked and may log, add or remove sinks
    }
    for (const auto& slot : sinks)
        Deliver(*slot, entry);
}

}  // namespace Engine
