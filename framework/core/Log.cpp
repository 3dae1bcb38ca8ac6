#include "framework/core/Log.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Debug.h"
#include "framework/core/logging/EngineConsoleOutput.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"
#include "framework/core/logging/Logger.h"
#include "framework/core/logging/internal/LoggerConstruction.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern {

namespace {

using FilteredLogger::Logger;
using FilteredLogger::internal::LoggerConstruction;

// The program's logger, in storage that is never destroyed: worker threads may still log while statics are
// destroyed at exit.
union ProcessLoggerStorage {
    constexpr ProcessLoggerStorage() : unused() {}
    ~ProcessLoggerStorage() {}
    char unused;
    Logger logger;
};

ProcessLoggerStorage processLoggerStorage;
std::once_flag processLoggerBuilt;
std::atomic<Logger*> processLogger{nullptr};
std::atomic<ILogBackend*> installedBackend{nullptr};
std::atomic<Logger*> installedLogger{nullptr};

// The loaders are found in the registry, and a logger is never rebuilt: building one before halvern_core's types
// are registered would leave it without them for good.
bool RegistryReady()
{
    return TypeOf<FilteredLogger::ILoggerOutputConfigLoader>().IsRegistered();
}

// Return the program's logger, building it on first use; null while it cannot be used from this thread.
Logger* ProcessLogger() noexcept
{
    if (Logger* built = processLogger.load(std::memory_order_acquire)) return built;
    if (LoggerConstruction::IsActiveOnThisThread() || !RegistryReady()) return nullptr;
    try {
        std::call_once(processLoggerBuilt, [] {  // other threads wait here until it is built
            const LoggerConstruction building;
            processLogger.store(std::construct_at(&processLoggerStorage.logger), std::memory_order_release);
        });
    } catch (...) {  // out of memory: the logger is tried again on the next call, the engine console works meanwhile
        Engine::Debug::LogError("The logger could not be built.");
    }
    return processLogger.load(std::memory_order_acquire);
}

// Return the logger that receives configuration calls: the installed one, else the program's; null when none can.
Logger* TargetLogger() noexcept
{
    if (LoggerConstruction::IsActiveOnThisThread()) return nullptr;
    if (installedBackend.load() != nullptr) return installedLogger.load();
    return ProcessLogger();
}

}  // namespace

bool Log::IsCreated()
{
    return !LoggerConstruction::IsActiveOnThisThread();
}

void Log::SetBackend(ILogBackend* backend)
{
    installedLogger.store(dynamic_cast<Logger*>(backend));
    installedBackend.store(backend);
}

bool Log::AutogenerateCategories()
{
    Logger* logger = TargetLogger();
    return logger != nullptr && logger->AutogenerateCategories();
}

void Log::SetAutogenerateCategories(bool value)
{
    if (Logger* logger = TargetLogger()) logger->SetAutogenerateCategories(value);
}

void Log::AddConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config)
{
    try {
        if (Logger* logger = TargetLogger()) logger->AddConfig(config);
    } catch (const std::exception& error) {  // an allocation failure; the logger never throws otherwise
        Engine::Debug::LogError(std::string("Adding a logger output config failed: ") + error.what());
    }
}

void Log::RemoveConfig(const std::shared_ptr<FilteredLogger::ILoggerOutputConfig>& config)
{
    try {
        if (Logger* logger = TargetLogger()) logger->RemoveConfig(config);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("Removing a logger output config failed: ") + error.what());
    }
}

bool Log::CanDisplayLog(FilteredLogger::Severity severity)
{
    return CanDisplayLog(Priority{}, severity);
}

bool Log::CanDisplayLog(Priority priority, FilteredLogger::Severity severity)
{
    Logger* logger = TargetLogger();
    return logger == nullptr || logger->CanDisplayLog(priority, severity);
}

bool Log::CanDisplayLog(const FilteredLogger::OutputConfiguration* outputConfiguration,
                        FilteredLogger::Severity severity)
{
    return CanDisplayLog(outputConfiguration, Priority{}, severity);
}

bool Log::CanDisplayLog(const FilteredLogger::OutputConfiguration* outputConfiguration, Priority priority,
                        FilteredLogger::Severity severity)
{
    Logger* logger = TargetLogger();
    return logger == nullptr || logger->CanDisplayLog(outputConfiguration, priority, severity);
}

void internal::WriteLog(FilteredLogger::Severity severity, Priority priority, const Engine::Object* context,
                        const char* callSite, const LogMessage& message) noexcept
{
    try {
        // While a logger is being built on this thread, there is none to write to: the engine console takes the
        // line, and the building is never entered a second time.
        ILogBackend* backend = nullptr;
        if (!LoggerConstruction::IsActiveOnThisThread()) {
            backend = installedBackend.load();
            if (backend == nullptr) backend = ProcessLogger();
        }
        if (backend != nullptr) {
            backend->Write(severity, priority, context, callSite, message);
        } else {
            FilteredLogger::EngineConsoleOutput::Write(message.Text(), severity, context);
        }
    } catch (const std::exception& error) {  // logging never fails its caller
        Engine::Debug::LogError(std::string("Log output failed: ") + error.what());
    } catch (...) {
        Engine::Debug::LogError("Log output failed");
    }
}

}  // namespace Halvern
