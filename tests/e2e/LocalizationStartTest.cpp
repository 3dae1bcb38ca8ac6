#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "device/android/DesktopPrivacyPopup.h"
#include "device/android/FakePrivacyPopup.h"
#include "device/android/Locale.h"
#include "device/android/PrivacyPopup.h"
#include "framework/core/Core.h"
#include "framework/services/localization/ILocalizationService.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Core;
using Halvern::Localization::ILocalizationService;

struct DeviceCase {
    const char* name;
    std::optional<Device::Android::DeviceLocale> locale;
    const char* language;
    const char* title;   // the popup's title in that language
    const char* accept;  // its accept button
};

class LocalizationStart : public testing::TestWithParam<DeviceCase> {
protected:
    // Step frames until `done` holds, with real time for worker threads: the advertising-identifier
    // stand-in answers on a worker thread, and the consent service waits for it before it shows the popup.
    bool RunUntil(const std::function<bool()>& done) { return engine->RunUntilWorkers(done); }

    std::optional<Engine::TestEngine> engine;
    std::shared_ptr<Device::Android::FakePrivacyPopup> popup = std::make_shared<Device::Android::FakePrivacyPopup>();
};

TEST_P(LocalizationStart, ShippedConfigurationStartsInTheDeviceLanguageAndGivesThePopupItsTexts)
{
    E2e::RegisterProgramTypes();
    engine.emplace();
    Device::Android::Locale::SetDefault(GetParam().locale);
    Device::Android::PrivacyPopup::SetImplementation(popup);
    E2e::InstallProgramHooks();

    // One frame first: asking the facade anything before it would start the framework ahead of the load hooks.
    engine->Step();
    ASSERT_TRUE(RunUntil([] { return Core::IsInitialized(); })) << engine->Log().Dump();
    const auto localization = Core::GetService<ILocalizationService>();
    ASSERT_NE(localization, nullptr);
    ASSERT_NE(localization->ActiveLanguage(), nullptr) << engine->Log().Dump();
    EXPECT_EQ(localization->ActiveLanguage()->Name(), GetParam().language);

    ASSERT_TRUE(RunUntil([&] { return !popup->shown.empty(); })) << engine->Log().Dump();
    const std::vector<std::string>& texts = popup->shown.front();
    EXPECT_EQ(texts[0], GetParam().title);
    EXPECT_EQ(texts[4], GetParam().accept);
    for (const std::string& text : texts)
        EXPECT_EQ(text.rfind("pp_", 0), std::string::npos) << "an untranslated key reached the popup: " << text;
    // The desktop dialog lays the logical-order texts out itself: right-to-left titles come out reordered.
    const std::string language = GetParam().language;
    const bool rightToLeft = language == "Hebrew" || language == "Arabic";
    const Device::Android::DesktopPrivacyPopup desktop;
    EXPECT_EQ(desktop.DisplayText(texts[0]) != texts[0], rightToLeft) << desktop.DisplayText(texts[0]);
    Device::Android::FakePrivacyPopup::Close();
    engine->StepFrames(2);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LocalizationStart,
    testing::Values(DeviceCase{"NoLocale", std::nullopt, "English", "Important Notice", "Accept & Continue"},
                    DeviceCase{"German", Device::Android::DeviceLocale{"de", "DE"}, "English", "Important Notice",
                               "Accept & Continue"},
                    DeviceCase{"Hebrew", Device::Android::DeviceLocale{"iw", "IL"}, "Hebrew",
                               "\xD7\x94\xD7\x95\xD7\x93\xD7\xA2\xD7\x94 \xD7\x97\xD7\xA9\xD7\x95\xD7\x91\xD7\x94",
                               "\xD7\x90\xD7\x99\xD7\xA9\xD7\x95\xD7\xA8 \xD7\x95\xD7\x94\xD7\x9E\xD7\xA9\xD7\x9A"},
                    DeviceCase{
                        "Arabic", Device::Android::DeviceLocale{"ar", "SA"}, "Arabic",
                        "\xD8\xA5\xD8\xB4\xD8\xB9\xD8\xA7\xD8\xB1 \xD9\x85\xD9\x87\xD9\x85",
                        "\xD9\x82\xD8\xA8\xD9\x88\xD9\x84 \xD9\x88\xD9\x85\xD8\xAA\xD8\xA7\xD8\xA8\xD8\xB9\xD8\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
