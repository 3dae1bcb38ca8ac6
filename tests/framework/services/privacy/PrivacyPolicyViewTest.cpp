/*
 * Shows the privacy policy view on a fake Android popup and checks both the texts the popup
 * receives and the task the view returns. The view draws its localization, metadata and config
 * node from a callable supplied by the fixture. Showing it opens the popup and registers a
 * controller as a native proxy, and the task stays open until the popup closes. The tests close
 * the popup by hand and step engine frames before they look at the outcome.
 */
#include "framework/services/privacy/PrivacyPolicyView.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/android/FakePrivacyPopup.h"
#include "device/android/PrivacyPopup.h"
#include "framework/core/native/NativeProxyUtility.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/privacy/PrivacyPolicyViewController.h"
#include "framework/services/privacy/configuration/PrivacyPolicyViewConfigNode.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Privacy::ConsentState;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::ConsentViewResult;
using Halvern::Privacy::PrivacyPolicyView;
using Halvern::Privacy::PrivacyPolicyViewController;
using Halvern::Privacy::Configuration::PrivacyPolicyViewConfigNode;
using Halvern::Tasks::Task;

// Translates each key to "<key>@de", so a test sees which key fed which text.
class KeyEchoLocalization final : public Halvern::Localization::ILocalizationService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // No language object exists in this fake, so code under test that dereferenced the active
    // language would crash here.
    std::shared_ptr<Halvern::Localization::ILanguage> ActiveLanguage() const override { return nullptr; }
    std::shared_ptr<Halvern::Localization::ILanguage> GetLanguage(std::string_view) const override { return nullptr; }
    void SetActiveLanguage(const std::shared_ptr<Halvern::Localization::ILanguage>&) override {}
    void SetActiveLanguage(std::string_view) override {}
    void SetActiveLanguage(Halvern::Localization::SystemLanguage) override {}
    std::vector<std::string> GetAllLanguageNames() const override { return {}; }
    // Returns a reference, so the empty list has to be a member that lives as long as the service.
    const std::vector<std::shared_ptr<Halvern::Localization::ILanguage>>& GetAllLanguages() const override
    {
        return languages;
    }
    // The other string lookups end here, so whichever overload the view calls, "pp_popup_title"
    // comes back as "pp_popup_title@de".
    std::string GetString(std::string_view key) const override { return std::string(key) + "@de"; }
    std::string GetString(std::string_view key, std::string_view) const override { return GetString(key); }
    std::string GetString(std::string_view key, const Halvern::Localization::ILanguage*) const override
    {
        return GetString(key);
    }
    // The format arguments are dropped and the result is marked as successful, so the key stays
    // visible in the text.
    Halvern::FormatResult GetStringFormat(std::string_view key, std::span<const std::string>) const override
    {
        return Halvern::FormatResult::Ok(GetString(key));
    }
    // Reports success for any key, so a caller never sees a missing translation and has no cause
    // to fall back to its own text.
    bool TryGetString(std::string_view key, std::string& value) const override
    {
        value = GetString(key);
        return true;
    }
    bool TryGetString(std::string_view key, const Halvern::Localization::ILanguage*, std::string& value) const override
    {
        return TryGetString(key, value);
    }
    bool TryGetString(std::string_view key, std::string_view, std::string& value) const override
    {
        return TryGetString(key, value);
    }
    bool TryGetStringFormat(std::string_view key, std::string& value, std::span<const std::string>) const override
    {
        return TryGetString(key, value);
    }
    std::vector<std::string> GetAllLocales(std::string_view) const override { return {}; }
    std::vector<std::string> GetAllLocales() const override { return {}; }
    std::vector<std::string> GetAllStrings(const Halvern::Localization::ILanguage*) const override { return {}; }
    std::vector<std::string> GetAllStrings() const override { return {}; }
    // Returns the text unchanged, so a pass through the bidirectional step can't disturb the
    // comparison with the expected strings.
    std::string ApplyBiDi(std::string_view text) const override { return std::string(text); }
    std::string ApplyBiDi(std::string_view text, const Halvern::Localization::ILanguage*) const override
    {
        return std::string(text);
    }
    bool ValidateFont(const Engine::Font*, std::string_view) override { return true; }
    bool FontSupportsLanguage(const Engine::Font*, const Halvern::Localization::ILanguage*) override { return true; }
    std::shared_ptr<Engine::Font> ValidateFontForCurrentLanguage(const std::shared_ptr<Engine::Font>& font) override
    {
        return font;
    }
    void RegisterILanguageChangeObserver(Halvern::Localization::ILanguageChangeObserver*) override {}
    void UnregisterILanguageChangeObserver(Halvern::Localization::ILanguageChangeObserver*) override {}
    // Hands out a reference to a member event, which this fake never raises itself.
    Engine::Event<const std::shared_ptr<Halvern::Localization::ILanguage>&>& LanguageChanged() override
    {
        return languageChanged;
    }

private:
    std::vector<std::shared_ptr<Halvern::Localization::ILanguage>> languages;
    Engine::Event<const std::shared_ptr<Halvern::Localization::ILanguage>&> languageChanged;
};

// Supplies fixed addresses for the two links. The overloads with a flag return "wrong" when asked
// for the mobile page, so a view that requested it would fail the text comparisons, while a
// request with false gets the same address as the plain call.
class FixedMetadata final : public Halvern::Metadata::IApplicationMetadataService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    const std::string& StoreApplicationIdentifier() const override { return identifier; }
    std::string GetPrivacyPolicyUrl() const override { return "https://h/privacy"; }
    std::string GetPrivacyPolicyUrl(bool mobile) const override { return mobile ? "wrong" : GetPrivacyPolicyUrl(); }
    std::string GetTermsOfServiceUrl() const override { return "https://h/terms"; }
    std::string GetTermsOfServiceUrl(bool mobile) const override { return mobile ? "wrong" : GetTermsOfServiceUrl(); }

private:
    std::string identifier = "com.test";
};

class PrivacyPolicyViewTest : public testing::Test {
protected:
    // Members are initialized before the constructor body runs, so `popup` already exists here
    // although it is declared further down. Each test builds its own fixture and so installs a
    // fresh fake with empty call records.
    PrivacyPolicyViewTest() { Device::Android::PrivacyPopup::SetImplementation(popup); }
    // Declares the test's own thread to be the main thread. `TearDown` clears this again, so the
    // setting doesn't carry over into the next test.
    void SetUp() override { Halvern::Utility::ThreadUtility::SetMainThreadId(); }
    void TearDown() override { Halvern::Utility::ThreadUtility::Reset(); }

    // Builds a view whose sources come from a callable. The lambda captures the fixture, so the
    // view must not outlive it; the tests keep their views in local variables. Without
    // localization the service pointer is null, which stands for a project that has no such
    // module.
    std::shared_ptr<PrivacyPolicyView> MakeView(bool withLocalization)
    {
        return std::make_shared<PrivacyPolicyView>([this, withLocalization] {
            return PrivacyPolicyView::Sources{withLocalization ? std::make_shared<KeyEchoLocalization>() : nullptr,
                                              metadata, node};
        });
    }
    // Looks the controller up by the name the view registers it under. The result is null while no
    // controller is registered, which lets a test observe when the receiver appears and
    // disappears.
    static PrivacyPolicyViewController* Receiver()
    {
        return Halvern::Native::NativeProxyUtility::GetNativeProxy<PrivacyPolicyViewController>(
            std::string(PrivacyPolicyView::ProxyObjectName));
    }

    // Declared first, so the engine is built before the other members and destroyed after them.
    Engine::TestEngine engine;
    std::shared_ptr<Device::Android::FakePrivacyPopup> popup = std::make_shared<Device::Android::FakePrivacyPopup>();
    std::shared_ptr<FixedMetadata> metadata = std::make_shared<FixedMetadata>();
    std::shared_ptr<PrivacyPolicyViewConfigNode> node = std::make_shared<PrivacyPolicyViewConfigNode>();
};

// Closing the popup counts as consent to everything that was shown, whatever the status was
// before: Unknown and Denied both become Granted.
TEST_F(PrivacyPolicyViewTest, CloseGrantsEveryShownStateInOrder)
{
    auto view = MakeView(false);
    Task<ConsentViewResult> shown = view->Show(
        {{ConsentType::PrivacyPolicy, ConsentStatus::Unknown}, {ConsentType::Analytics, ConsentStatus::Denied}});
    // Passing frames alone must not finish the showing; it waits for the close.
    engine.StepFrames(3);
    EXPECT_FALSE(shown.IsCompleted());

    Device::Android::FakePrivacyPopup::Close();
    // Two frames are stepped before the check, so the test doesn't demand that the task completes
    // inside `Close` itself.
    engine.StepFrames(2);
    ASSERT_TRUE(shown.IsCompleted());
    const ConsentViewResult& result = shown.Result();
    EXPECT_FALSE(result.Error().has_value());
    ASSERT_TRUE(result.ConsentsStates().has_value());
    // Comparing whole vectors also fixes the order and the number of states, so a dropped, added
    // or swapped entry fails.
    EXPECT_EQ(*result.ConsentsStates(), (std::vector<ConsentState>{{ConsentType::PrivacyPolicy, ConsentStatus::Granted},
                                                                   {ConsentType::Analytics, ConsentStatus::Granted}}));
}

// An empty list of states still opens the popup, and one showing leads to exactly one configure
// call and one set of texts.
TEST_F(PrivacyPolicyViewTest, PopupGetsPauseSettingThenTheEightTextsInOrder)
{
    auto view = MakeView(false);
    (void)view->Show({});
    ASSERT_EQ(popup->configureCalls, std::vector<bool>{true});
    ASSERT_EQ(popup->shown.size(), 1u);
    // The popup takes its texts by position: title, message, the labels for terms, policy and
    // accept, then the terms and policy addresses, and last the reminder. Swapping two of them
    // would put a text or link on the wrong control, so the full list is compared.
    EXPECT_EQ(popup->shown[0],
              (std::vector<std::string>{"Important Notice",
                                        "I confirm I have read and accept the Privacy Policy and Terms of Service.",
                                        "Terms of Service", "Privacy Policy", "Accept & Continue", "https://h/terms",
                                        "https://h/privacy", "You need to accept the privacy policy first."}));
}

struct TextCase {
    const char* name;
    // Copied into the config node before the view is made.
    bool useLocalizationModule;
    // Decides whether `MakeView` supplies a localization service or a null pointer.
    bool localizationRuns;
    bool localized;           // the texts are the service's
    bool missingModuleError;  // the error line is written
};

// The base fixture is already a `testing::Test`, so only the parameter interface is added.
// Deriving from `TestWithParam` as well would bring in a second `testing::Test` base.
class PrivacyPolicyViewTextTest : public PrivacyPolicyViewTest, public testing::WithParamInterface<TextCase> {};

TEST_P(PrivacyPolicyViewTextTest, TextsFollowTheSettingAndTheService)
{
    const TextCase& row = GetParam();
    // Set before the view exists, so the test holds whether the view reads the node when it is
    // built or when it is shown.
    node->useLocalizationModule = row.useLocalizationModule;
    auto view = MakeView(row.localizationRuns);
    (void)view->Show({});
    ASSERT_EQ(popup->shown.size(), 1u);
    // In both variants the two addresses come from the metadata service and carry no "@de",
    // because they are links and not translation keys. Only the other six entries change with
    // localization.
    const std::vector<std::string> expected =
        row.localized ? std::vector<std::string>{"pp_popup_title@de",      "pp_popup_contents_both@de",
                                                 "pp_tos_button_label@de", "pp_privacy_policy_button_label@de",
                                                 "pp_ack_button_label@de", "https://h/terms",
                                                 "https://h/privacy",      "pp_cancel_label@de"}
                      : std::vector<std::string>{"Important Notice",
                                                 "I confirm I have read and accept the Privacy Policy and Terms of "
                                                 "Service.",
                                                 "Terms of Service",
                                                 "Privacy Policy",
                                                 "Accept & Continue",
                                                 "https://h/terms",
                                                 "https://h/privacy",
                                                 "You need to accept the privacy policy first."};
    EXPECT_EQ(popup->shown[0], expected);
    // Compared with the row's flag instead of just expected to be true, so the rows without an
    // error also prove that the line is absent from the log.
    EXPECT_EQ(engine.Log().Contains(
                  Engine::LogType::Error,
                  "There is no Localization module in the project. Check your Privacy Policy View Config Node."),
              row.missingModuleError);
}

// Covers the four combinations of setting and service. Translated texts need both. With the
// setting on but no service, the built-in English texts appear and the error is logged; with the
// setting off, the English texts appear without an error, even if a service is running. Each row's
// name becomes the test suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PrivacyPolicyViewTextTest,
                         testing::Values(TextCase{"ClearedWhileLocalizationRuns", false, true, false, false},
                                         TextCase{"SetWithTheService", true, true, true, false},
                                         TextCase{"SetWithoutTheService", true, false, false, true},
                                         TextCase{"ClearedWithoutTheService", false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyPolicyViewTest, ReceiverLivesOnlyWhileThePopupIsOpenAndASecondCloseIsIgnored)
{
    EXPECT_EQ(Receiver(), nullptr);
    auto view = MakeView(false);
    int completions = 0;
    // Counts completions through a continuation, because a check of `IsCompleted` couldn't tell
    // one completion from two.
    view->Show({{ConsentType::PrivacyPolicy, ConsentStatus::Unknown}}).ContinueWith([&](const auto&) {
        ++completions;
    });
    // No frame has been stepped yet, so the receiver must be registered by the time `Show`
    // returns. Otherwise an early close would find nobody.
    EXPECT_NE(Receiver(), nullptr);

    Device::Android::FakePrivacyPopup::Close();
    engine.StepFrames(2);
    EXPECT_EQ(completions, 1);
    // The view itself is still alive here, so the receiver goes away because the popup closed and
    // not because the view was destroyed.
    EXPECT_EQ(Receiver(), nullptr);

    Device::Android::FakePrivacyPopup::Close();  // nobody listens any more: dropped with a warning
    engine.StepFrames(2);
    EXPECT_EQ(completions, 1);
}

// One instance can have only one open showing. A second call gets an error result and leaves the
// first showing untouched.
TEST_F(PrivacyPolicyViewTest, SecondShowOfAnOpenInstanceFailsAtOnce)
{
    auto view = MakeView(false);
    Task<ConsentViewResult> first = view->Show({{ConsentType::PrivacyPolicy, ConsentStatus::Unknown}});
    Task<ConsentViewResult> second = view->Show({{ConsentType::PrivacyPolicy, ConsentStatus::Unknown}});
    // No frame runs between the call and this check: the refusal is already complete when `Show`
    // returns.
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result().Error(), std::optional<std::string>("Can't show multiple consent screens at once"));
    // The refused call never reached the popup, so the user doesn't see a second dialog.
    EXPECT_EQ(popup->shown.size(), 1u);

    Device::Android::FakePrivacyPopup::Close();
    engine.StepFrames(2);
    // The first task still finishes normally, which shows that the refusal didn't take over or
    // drop its pending close.
    EXPECT_TRUE(first.IsCompleted());
    (void)view->Show({});  // closed again: a new showing is allowed
    EXPECT_EQ(popup->shown.size(), 2u);
}

}  // namespace
