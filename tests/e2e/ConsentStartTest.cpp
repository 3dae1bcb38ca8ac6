/*
 * Launches the program twice over the same data folder, to check that consent is asked once and
 * remembered. `Launch` starts the engine with a counting popup in place, `RunUntil` advances it
 * until the framework and the consent service have answered, and the tests read the statuses
 * through the service. The first launch must be over before the second begins, since only the
 * folder may carry the answers across.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "device/android/DesktopPrivacyPopup.h"
#include "device/android/IPrivacyPopup.h"
#include "device/android/PrivacyPopup.h"
#include "engine/PlayerPrefs.h"
#include "framework/core/Core.h"
#include "framework/services/privacy/IConsentService.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Core;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::IConsentService;

// The desktop popup, counted: every showing goes on to the real stand-in, which accepts by itself headless.
class CountingPopup final : public Device::Android::IPrivacyPopup {
public:
    void ConfigureTosAndPrivacyPolicyPopup(bool pause) override { desktop->ConfigureTosAndPrivacyPolicyPopup(pause); }
    void ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                      const std::string& termsButtonLabel, const std::string& privacyPolicyButtonLabel,
                                      const std::string& acceptButtonLabel, const std::string& termsUrl,
                                      const std::string& privacyPolicyUrl, const std::string& cancelMessage) override
    {
        // Counted before forwarding, so the count is already right if accepting triggers anything
        // during the call.
        ++shown;
        desktop->ShowTosAndPrivacyPolicyPopup(title, description, termsButtonLabel, privacyPolicyButtonLabel,
                                              acceptButtonLabel, termsUrl, privacyPolicyUrl, cancelMessage);
    }

    std::shared_ptr<Device::Android::DesktopPrivacyPopup> desktop =
        std::make_shared<Device::Android::DesktopPrivacyPopup>();
    int shown = 0;
};

// One launch of the program from the shipped configuration, over a kept data folder with file preferences.
class Launch {
public:
    explicit Launch(const std::filesystem::path& data)
    {
        // The order matters: the types are registered before the engine exists, and the popup is
        // set inside the engine's run but before the hooks, so no asking can reach another popup.
        E2e::RegisterProgramTypes();
        engine.emplace(E2e::KeptDataLaunch(data));
        Device::Android::PrivacyPopup::SetImplementation(popup);
        E2e::InstallProgramHooks();
    }

    bool RunUntil(const std::function<bool()>& done) { return engine->RunUntilWorkers(done); }

    // Answers Unknown while the service does not exist yet, which lets the waiting conditions
    // below poll it from the first frame.
    static ConsentStatus Status(ConsentType type)
    {
        const auto consent = Core::GetService<IConsentService>();
        return consent ? consent->GetConsentStatus(type) : ConsentStatus::Unknown;
    }

    std::shared_ptr<CountingPopup> popup = std::make_shared<CountingPopup>();
    // Optional, because the constructor must register the types before it builds the engine. As
    // the last member it is also destroyed first, before this launch gives up its popup.
    std::optional<Engine::TestEngine> engine;
};

// The statuses that one acceptance of the popup grants together. The advertising identifier is
// left out: it has its own answer, which need not be Granted.
constexpr ConsentType kPolicyTypes[] = {ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling,
                                        ConsentType::Over16YearsOld};

TEST(ConsentStart, TheFirstLaunchAsksOnceThroughThePopupAndTheNextReadsTheStatusesBack)
{
    // Outlives both launches, so the second finds the preferences the first one wrote.
    Engine::TempDir data;
    {
        Launch first(data.Path());
        ASSERT_TRUE(first.RunUntil([] { return Core::IsInitialized(); })) << first.engine->Log().Dump();
        // The automatic asking waits for the advertising-identifier answer, then the popup accepts headless.
        ASSERT_TRUE(first.RunUntil([] {
            return Launch::Status(ConsentType::Over16YearsOld) == ConsentStatus::Granted;
        })) << first.engine->Log().Dump();
        // Only one status was waited for; the others must be granted by the same moment.
        for (ConsentType type : kPolicyTypes)
            EXPECT_EQ(Launch::Status(type), ConsentStatus::Granted) << Halvern::Privacy::ToString(type);
        EXPECT_NE(Launch::Status(ConsentType::AdvertisingIdentifier), ConsentStatus::Unknown);
        EXPECT_EQ(first.popup->shown, 1);
        // Looks at the stored preference itself, where 1 stands for Granted, since a status in
        // memory would not survive the launch.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("consent_status_PrivacyPolicy"), 1);
    }
    Launch second(data.Path());
    ASSERT_TRUE(second.RunUntil([] { return Core::IsInitialized(); })) << second.engine->Log().Dump();
    // The automatic asking comes after the identifier's answer, so a count of zero taken earlier
    // would prove nothing.
    ASSERT_TRUE(second.RunUntil([] {
        return Launch::Status(ConsentType::AdvertisingIdentifier) != ConsentStatus::Unknown;
    })) << second.engine->Log().Dump();
    // Ten frames of a 60th of a second, about 0.17 s of game time.
    second.engine->StepFrames(10, 1.0 / 60.0);  // room for an asking that should not come
    for (ConsentType type : kPolicyTypes)
        EXPECT_EQ(Launch::Status(type), ConsentStatus::Granted) << Halvern::Privacy::ToString(type);
    EXPECT_EQ(second.popup->shown, 0) << second.engine->Log().Dump();
}

}  // namespace
