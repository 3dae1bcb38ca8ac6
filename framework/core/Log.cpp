#include "framework/core/Log.h"

#include <atomic>

#include "engine/Debug.h"

namespace Halvern {

namespace {

/// Writes straight to the engine console: the backend until the logger exists, and while it is being built.
class ConsoleBackend final : public ILogBackend {
public:
    void Write(FilteredLogger::Severity severity, Priority, const Engine::Object* context, const char*,
               const LogMessage& message) override
    {
        using FilteredLogger::Severity;
        switch (severity) {
            case Severity::Info:
                Engine::Debug::Log(message.Text(), context);
                break;
            case Severity::Warning:
                Engine::Debug::LogWarning(message.Text(), context);
                break;
            case Severity::Error:
                Engine::Debug::LogError(message.Text(), context);
                break;
            default:
                break;
        }
    }
};

ConsoleBackend console;
std::atomic<ILogBackend*> installed{nullptr};

}  // namespace

bool Log::IsCreated()
{
    return true;
}

void Log::SetBackend(ILogBackend* backend)
{
    installed.store(backend);
}

void detail::WriteLog(FilteredLogger::Severity severity, Priority priority, const Engine::Object* context,
                      const char* callSite, const LogMessage& message) noexcept
{
    ILogBackend* backend = installed.load();
    if (backend == nullptr) backend = &console;
    try {
        backend->Write(severity, priority, context, callSite, message);
    } catch (const std::exception& error) {  // logging never fails its caller
        Engine::Debug::LogError(std::string("Log output failed: ") + error.what());
    } catch (...) {
        Engine::Debug::LogError("Log output failed");
    }
}

}  // namespace Halvern
