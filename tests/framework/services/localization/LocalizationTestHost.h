#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "framework/services/localization/LocalizationService.h"
#include "framework/services/localization/SystemLanguage.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace LocalizationTests {

/// The localization service with the editor flag and the device's system language set by the test.
class TestLocalizationService : public Halvern::Localization::LocalizationService {
public:
    bool editor = false;  ///< What `IsEditor` answers.
    Halvern::Localization::SystemLanguage systemLanguage = Halvern::Localization::SystemLanguage::Unknown;

protected:
    [[nodiscard]] bool IsEditor() const override { return editor; }
    [[nodiscard]] Halvern::Localization::SystemLanguage DeviceSystemLanguage() const override { return systemLanguage; }
};

/// A font that has every character except those listed, and records each character it is asked about.
class RecordingFont : public Engine::Font {
public:
    explicit RecordingFont(std::string name, std::u32string missing = {})
        : Font(std::move(name)), missing(std::move(missing))
    {
    }

    [[nodiscard]] bool HasCharacter(char32_t character) const override
    {
        queries.push_back(character);
        return missing.find(character) == std::u32string::npos;
    }

    mutable std::u32string queries;  ///< Every character asked about, in order.

private:
    std::u32string missing;
};

/// One launch for localization tests: a fresh engine whose built-in "Core/config" holds `localizationNode` (a
/// JSON object; empty for no "localization" node) and no automatic framework start, so a test starts the service
/// itself and binds it to the facade's localization slot, as the framework start would.
class LocalizationHost {
public:
    explicit LocalizationHost(std::string_view localizationNode);
    LocalizationHost(const LocalizationHost&) = delete;
    LocalizationHost& operator=(const LocalizationHost&) = delete;
    ~LocalizationHost();

    /// Create the service, let `prepare` set it up, start it and bind it to the slot; return it.
    template <class Prepare>
    std::shared_ptr<TestLocalizationService> Start(Prepare prepare)
    {
        auto service = std::make_shared<TestLocalizationService>();
        prepare(*service);
        Bind(service);
        return service;
    }
    /// Start a service with the defaults (not the editor, device language `Unknown`).
    std::shared_ptr<TestLocalizationService> Start()
    {
        return Start([](TestLocalizationService&) {});
    }

    /// Return the engine.
    [[nodiscard]] Engine::TestEngine& Engine() { return *engine; }
    /// Return the messages logged with this type.
    [[nodiscard]] std::vector<std::string> Messages(Engine::LogType type) const;

private:
    void Bind(const std::shared_ptr<TestLocalizationService>& service);

    Engine::TestContent content;
    std::unique_ptr<Engine::TestEngine> engine;
};

/// Return a "localization" node: `languages` and `translations` are JSON texts of those members; `extra` adds
/// members (comma-first).
[[nodiscard]] std::string LocalizationNode(std::string_view languages, std::string_view translations,
                                           std::string_view extra = {});
/// Return the JSON row of a supported language without culture.
[[nodiscard]] std::string LanguageRow(std::string_view name, bool supported = true);

}  // namespace LocalizationTests
