#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/Log.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"
#include "framework/core/json/Json.h"
#include "framework/core/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "tests/support/TestEngine.h"

namespace ConfiguratorTests {

/// The key of the logger configurator's node in the framework configuration.
inline constexpr std::string_view kNodeKey = "Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode";

/// Return a configuration text that holds `node` (a JSON object's text) under the node's key.
inline std::string WithNode(const std::string& node)
{
    return "{\"" + std::string(kNodeKey) + "\":" + node + "}";
}

/// A framework configuration read from JSON text, and the loader's source pointed at it for the test's duration.
///
/// The program's logger is built first, while no source is set: its own loader must never take a test's node,
/// or that node's filters would outlive the test.
class ConfiguratorFixture : public testing::Test {
protected:
    ConfiguratorFixture()
    {
        Halvern::RegisterCoreTypes();
        static_cast<void>(Halvern::Log::CanDisplayLog(Halvern::FilteredLogger::Severity::Info));
    }
    ~ConfiguratorFixture() override
    {
        Halvern::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::SetConfigSource({});
    }

    /// Read the configuration from `text` and make it the loader's source.
    void UseConfig(std::string_view text)
    {
        parsed = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(text);
        config = std::make_shared<Halvern::Config::Config>(*parsed);
        Halvern::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::SetConfigSource(
            [held = config] { return held; });
    }
    /// Patch the configuration with JSON text, as a remote configuration update does.
    void Patch(std::string_view text) const
    {
        config->Update(*Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(text));
    }

    Engine::TestEngine engine;
    std::shared_ptr<Halvern::PropertyTree> parsed;
    std::shared_ptr<Halvern::Config::Config> config;
};

}  // namespace ConfiguratorTests
