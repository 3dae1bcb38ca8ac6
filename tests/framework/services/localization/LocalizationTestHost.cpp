/*
 * Builds the config for one test launch, brings up an engine on it and binds the started service
 * to the framework's slot. The small JSON helpers only join strings, so their arguments must
 * already be valid JSON or plain names without quotes.
 */
#include "tests/framework/services/localization/LocalizationTestHost.h"

#include "framework/core/Core.h"
#include "framework/core/CoreSlot.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/services/FrameworkServicesTypes.h"

namespace LocalizationTests {

LocalizationHost::LocalizationHost(std::string_view localizationNode)
{
    Halvern::RegisterCoreTypes();
    Halvern::RegisterFrameworkServicesTypes();
    std::string config = R"({"servicesFacade":{"initializeCoreAutomatically":false},)"
                         R"("diagnostics":{"throwExceptions":false})";
    // An empty argument leaves the member out altogether, which differs from an empty node.
    if (!localizationNode.empty()) config += ",\"localization\":" + std::string(localizationNode);
    config += "}";
    content.Write("Core/config.json", config);
    engine = std::make_unique<Engine::TestEngine>();
    // Drops a config cached by an earlier host in the same process, so that this host's file is
    // read.
    Halvern::Config::ConfigTools::ResetConfigCache();
}

LocalizationHost::~LocalizationHost()
{
    engine.reset();
}

std::vector<std::string> LocalizationHost::Messages(Engine::LogType type) const
{
    return engine->Log().Messages(type);
}

void LocalizationHost::Bind(const std::shared_ptr<TestLocalizationService>& service)
{
    // Initialization comes first, so the slot receives a service that has already been started.
    service->Initialize();
    Halvern::Core::SetSlot(Halvern::CoreSlot::Localization, service);
}

std::string LocalizationNode(std::string_view languages, std::string_view translations, std::string_view extra)
{
    return "{\"languages\":" + std::string(languages) +
           ",\"languageTranslationsCollection\":" + std::string(translations) + std::string(extra) + "}";
}

std::string LanguageRow(std::string_view name, bool supported)
{
    return "{\"name\":\"" + std::string(name) + "\",\"isSupported\":" + (supported ? "true" : "false") +
           ",\"translatedName\":\"" + std::string(name) + "\"}";
}

}  // namespace LocalizationTests
