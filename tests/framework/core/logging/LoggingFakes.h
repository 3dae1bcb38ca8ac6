#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Log.h"
#include "framework/core/logging/CategoryConfig.h"
#include "framework/core/logging/ILoggerOutput.h"
#include "framework/core/logging/ILoggerOutputConfig.h"
#include "framework/core/logging/ILoggerOutputConfigLoader.h"
#include "framework/core/logging/Severity.h"
#include "framework/core/reflection/Object.h"

// Fakes for the logger tests: a recording output (registered in the module "logging_tests", so configurations can
// name it), a configuration whose every answer the test sets, and a loader the test scripts.
namespace LoggingTests {

using Halvern::FilteredLogger::CategoryConfig;
using Halvern::FilteredLogger::Severity;

/// Register halvern_core and the fakes' module; safe to call from every test.
void RegisterLoggingTestTypes();

/// One line an output received.
struct RecordedLine {
    std::string message;
    Severity severity = Severity::None;
    bool hasContext = false;
};

/// Records every line it is given; thread-safe.
class RecordingOutput : public Halvern::Object, public Halvern::FilteredLogger::ILoggerOutput {
    HALVERN_OBJECT(RecordingOutput)

    void Log(std::string_view message, Halvern::Priority, Severity severity, const Engine::Object* context) override
    {
        Record(message, severity, context != nullptr);
    }
    void Log(std::string_view message, Halvern::Priority, Severity severity) override
    {
        Record(message, severity, false);
    }

    /// Return a copy of the lines so far.
    [[nodiscard]] std::vector<RecordedLine> Lines() const
    {
        const std::lock_guard lock(mutex);
        return lines;
    }

private:
    void Record(std::string_view message, Severity severity, bool hasContext)
    {
        const std::lock_guard lock(mutex);
        lines.push_back(RecordedLine{std::string(message), severity, hasContext});
    }

    mutable std::mutex mutex;
    std::vector<RecordedLine> lines;
};

/// An output configuration whose answers are its public fields (not registered: its name in messages is the
/// C++ name, "LoggingTests.FakeOutputConfig").
class FakeOutputConfig : public Halvern::FilteredLogger::ILoggerOutputConfig {
public:
    std::optional<std::vector<CategoryConfig>> categories;
    Severity typeFilter = Halvern::FilteredLogger::kEverySeverity;
    const Halvern::TypeInfo* outputType = nullptr;  ///< Default: `EngineConsoleOutput`.
    bool disableBuiltInOutput = false;
    bool failOnRead = false;  ///< `Categories` throws.

    FakeOutputConfig();

    std::optional<std::vector<CategoryConfig>> Categories() override;
    Severity TypeFilter() const override { return typeFilter; }
    const Halvern::TypeInfo* OutputProviderType() const override { return outputType; }
    bool DisableBuiltInOutput() const override { return disableBuiltInOutput; }
};

/// Make a configuration that replaces the built-in output with `filter` to the engine console.
std::shared_ptr<FakeOutputConfig> MakeReplacingConfig(Severity filter, std::vector<CategoryConfig> categories = {});

/// A loader that returns `config` from `Load`, after running `onLoad` when set (which may log or throw).
class FakeLoader : public Halvern::FilteredLogger::ILoggerOutputConfigLoader {
public:
    std::shared_ptr<Halvern::FilteredLogger::ILoggerOutputConfig> config;
    bool autogenerate = true;
    std::function<void()> onLoad;
    int loads = 0;

    ConfigChangedEvent& LoggerOutputConfigChangedFrom() override { return changed; }
    bool AutogenerateCategories() const override { return autogenerate; }
    std::shared_ptr<Halvern::FilteredLogger::ILoggerOutputConfig> Load() override
    {
        ++loads;
        if (onLoad) onLoad();
        return config;
    }

    ConfigChangedEvent changed;
};

/// Installs a backend in `Log` for the life of the scope.
class ScopedBackend {
public:
    explicit ScopedBackend(Halvern::ILogBackend& backend) { Halvern::Log::SetBackend(&backend); }
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;
    ~ScopedBackend() { Halvern::Log::SetBackend(nullptr); }
};

}  // namespace LoggingTests
