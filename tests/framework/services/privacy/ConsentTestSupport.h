#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/tasks/TaskCompletionSource.h"
#include "framework/services/advertising/IAdvertisingIdService.h"
#include "framework/services/privacy/ConsentState.h"
#include "framework/services/privacy/IConsentView.h"
#include "framework/services/privacy/data/IConsentStatusData.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace ConsentTests {

using Halvern::Privacy::ConsentState;
using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::ConsentViewResult;

/// One showing of a scripted view: what it was shown, and the completion the test drives.
struct Showing {
    std::string view;                  ///< The view's short class name.
    std::vector<ConsentState> states;  ///< What it was shown.
    Halvern::Tasks::TaskCompletionSource<ConsentViewResult> source;

    /// Complete with every shown state set to `status`.
    void Answer(ConsentStatus status)
    {
        std::vector<ConsentState> answered = states;
        for (ConsentState& state : answered)
            state.consentStatus = status;
        source.SetResult(ConsentViewResult::FromStates(std::move(answered)));
    }
};

/// What the scripted views and the counting store record, reset by every `ConsentLaunch`.
struct Script {
    static inline std::vector<std::shared_ptr<Showing>> showings;
    static inline int liveViews = 0;  ///< Views alive now: the service keeps none beyond a showing.
    /// When set, each view also holds its own showing, as a native popup view holds its pending close.
    static inline bool viewsHoldTheirShowing = false;
    static inline std::map<ConsentType, ConsentStatus> stored;  ///< The counting store's statuses.
    static inline std::vector<std::pair<ConsentType, ConsentStatus>> writes;
    static inline int saves = 0;
    /// When set, the counting store's readiness waits for this source.
    static inline std::optional<Halvern::Tasks::TaskCompletionSource<void>> storeReady;

    static void Reset();
};

/// A view that records its showing and completes when the test answers it.
class ScriptedView : public Halvern::Object, public Halvern::Privacy::IConsentView {
public:
    ScriptedView() { ++Script::liveViews; }
    ScriptedView(const ScriptedView&) = delete;
    ScriptedView& operator=(const ScriptedView&) = delete;
    ~ScriptedView() override { --Script::liveViews; }

    [[nodiscard]] ConsentType SupportedConsentTypes() const override { return Supported(); }
    [[nodiscard]] Halvern::Tasks::Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) override;

protected:
    [[nodiscard]] virtual ConsentType Supported() const = 0;
    [[nodiscard]] virtual std::string Name() const = 0;

private:
    std::shared_ptr<Showing> held;
};

/// Asks for the privacy policy, analytics, profiling and age (23).
class PolicyView final : public ScriptedView {
    HALVERN_OBJECT(PolicyView)
protected:
    [[nodiscard]] ConsentType Supported() const override { return static_cast<ConsentType>(23); }
    [[nodiscard]] std::string Name() const override { return "PolicyView"; }
};

/// Asks for the advertising identifier.
class AdIdView final : public ScriptedView {
    HALVERN_OBJECT(AdIdView)
protected:
    [[nodiscard]] ConsentType Supported() const override { return ConsentType::AdvertisingIdentifier; }
    [[nodiscard]] std::string Name() const override { return "AdIdView"; }
};

/// Claims the privacy policy only: configured for more, it must be refused.
class NarrowView final : public ScriptedView {
    HALVERN_OBJECT(NarrowView)
protected:
    [[nodiscard]] ConsentType Supported() const override { return ConsentType::PrivacyPolicy; }
    [[nodiscard]] std::string Name() const override { return "NarrowView"; }
};

/// A view whose showing throws.
class ThrowingView final : public Halvern::Object, public Halvern::Privacy::IConsentView {
    HALVERN_OBJECT(ThrowingView)

    [[nodiscard]] ConsentType SupportedConsentTypes() const override { return ConsentType::All; }
    [[nodiscard]] Halvern::Tasks::Task<ConsentViewResult> Show(const std::vector<ConsentState>& states) override;
};

/// A store over `Script::stored` that counts writes and saves.
class CountingStore final : public Halvern::Object, public Halvern::Privacy::Data::IConsentStatusData {
    HALVERN_OBJECT(CountingStore)

    [[nodiscard]] Halvern::Tasks::Task<void> WaitForInitialization() override;
    [[nodiscard]] ConsentStatus GetConsentStatus(ConsentType consentType) override;
    void SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus) override;
    [[nodiscard]] Halvern::Tasks::Task<bool> SaveConsentStatuses() override;
};

/// An advertising-identifier service the test answers by hand.
class FakeAdvertisingIdService final : public Halvern::AdvertisingId::IAdvertisingIdService {
public:
    [[nodiscard]] bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}

    [[nodiscard]] Engine::Event<ConsentStatus>& ConsentStatusChanged() override { return statusChanged; }
    [[nodiscard]] Halvern::Tasks::Task<std::shared_ptr<const Halvern::AdvertisingId::AdvertisingIdInfo>>
    GetAdvertisingIdInfoAsync() override
    {
        ++requests;
        return pending.GetTask();
    }
    [[nodiscard]] ConsentStatus GetCachedConsentStatus() const override { return cached; }

    /// Answer the open question with `status`, keep it and raise the change, as the real service does.
    void Answer(ConsentStatus status)
    {
        auto info = std::make_shared<Halvern::AdvertisingId::AdvertisingIdInfo>();
        info->ConsentStatus = status;
        pending.TrySetResult(info);
        cached = status;
        statusChanged.Raise(status);
    }

    Halvern::Tasks::TaskCompletionSource<std::shared_ptr<const Halvern::AdvertisingId::AdvertisingIdInfo>> pending;
    Engine::Event<ConsentStatus> statusChanged;
    ConsentStatus cached = ConsentStatus::Unknown;
    int requests = 0;
};

/// A test's framework set-up without a start: the types, a content root holding a "Core/config" with the given
/// "consent" node (none when `consentNode` is empty), a fresh engine on the main thread, and a clean script.
class ConsentLaunch {
public:
    explicit ConsentLaunch(std::string_view consentNode);
    ConsentLaunch(const ConsentLaunch&) = delete;
    ConsentLaunch& operator=(const ConsentLaunch&) = delete;
    ~ConsentLaunch();

    /// Return the engine.
    [[nodiscard]] Engine::TestEngine& Engine() { return *engine; }

private:
    Engine::TestContent content;
    std::unique_ptr<Engine::TestEngine> engine;
};

/// Register halvern_core's and halvern_services' types and the test types above. Safe to call again.
void RegisterConsentTestTypes();

/// Return a "consent" node naming the counting store, with these rows (JSON objects, comma-separated) and this
/// management view (empty for none).
[[nodiscard]] std::string ConsentNode(std::string_view rows, std::string_view managementView = {});

}  // namespace ConsentTests
