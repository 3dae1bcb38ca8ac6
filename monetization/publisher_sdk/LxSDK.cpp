/*
 * Brings the publisher SDK up in stages and offers it to the game through static functions over
 * one shared state. `StartSdk` creates the scene object, reads the local configuration and builds
 * the mechanisms; `CheckAndInitProviders` then runs again whenever consent, the core or the social
 * SDK changes, and starts whatever has become possible. Attribution comes first, and the ads
 * follow through `StartAdsRoutine`, `WaitBeforeInitAdsProvider` and `InitAds`. Static ad calls go
 * to the bound `ILxSDK`, while their `Now` and `Ready` counterparts work on the live instance.
 * When the engine ends, the shared state returns to its defaults.
 */
#include "monetization/publisher_sdk/LxSDK.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "device/ISocialSdk.h"
#include "device/SocialSdk.h"
#include "device/android/CountryUtility.h"
#include "device/android/CurrentActivity.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/TextCase.h"
#include "framework/core/Log.h"
#include "framework/core/firebase/IFirebaseCrashlyticsService.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/publisher_sdk/AnalyticsTracker.h"
#include "monetization/publisher_sdk/BannerMechanism.h"
#include "monetization/publisher_sdk/ConversionReporter.h"
#include "monetization/publisher_sdk/DeviceRegionMechanism.h"
#include "monetization/publisher_sdk/IAdsProvider.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/ILxSDK.h"
#include "monetization/publisher_sdk/InterstitialMechanism.h"
#include "monetization/publisher_sdk/LxCoreModules.h"
#include "monetization/publisher_sdk/LxSDKVersion.h"
#include "monetization/publisher_sdk/RewardedMechanism.h"
#include "monetization/publisher_sdk/TesterGUI.h"
#include "monetization/publisher_sdk/WhitelistMechanism.h"
#include "monetization/publisher_sdk/internal/CoreFrameworkAccess.h"

namespace Lx {

using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;

namespace {

// The first-launch wait before the ads start when "wait_for_deeplink" is on and no wait time parses.
constexpr double kDefaultDeeplinkWaitRealtimeSeconds = 6.0;

// The start reads these directly and cannot bring attribution or the social SDK up without them.
constexpr const char* kFacebookAppIdKey = "Facebook_appId";
constexpr const char* kAppsFlyerAppIdKey = "AppsFlyer_appId";
constexpr const char* kAppsFlyerDevKeyKey = "AppsFlyer_devKey";

// The game's subscriptions, kept apart from the SDK object so they can be made before it exists.
// An event added here must also be added to `Clear`, or its subscribers would outlive the engine
// run.
struct Events {
    StaticEvent<> initializationStart;
    StaticEvent<> videoSuccess;
    StaticEvent<> videoCancel;
    StaticEvent<> videoFail;
    StaticEvent<> videoDisplay;
    StaticEvent<> videoClick;
    StaticEvent<> interstitialDisplay;
    StaticEvent<> interstitialClose;
    StaticEvent<> interstitialClick;
    StaticEvent<> interstitialFail;
    StaticEvent<const ConversionDataMap&> receivedConversionData;
    StaticEvent<> bannerDisplay;
    StaticEvent<> backFromBackground;
    StaticEvent<> fbInitComplete;
    StaticEvent<> loginInGCSuccessful;
    StaticEvent<> loginInGCFail;
    StaticEvent<> loggedOutGC;

    void Clear()
    {
        for (StaticEvent<>* event :
             {&initializationStart, &videoSuccess, &videoCancel, &videoFail, &videoDisplay, &videoClick,
              &interstitialDisplay, &interstitialClose, &interstitialClick, &interstitialFail, &bannerDisplay,
              &backFromBackground, &fbInitComplete, &loginInGCSuccessful, &loginInGCFail, &loggedOutGC})
            event->Clear();
        // Cleared on its own because its argument type keeps it out of the list above.
        receivedConversionData.Clear();
    }
};

// The facade's shared state: what the Part calls its static fields, plus the binding and the wiring.
struct FacadeState {
    std::shared_ptr<ILxSDK> sdk;
    // Set when the ads start begins, before the provider is created, and not when ads are ready.
    bool initializationComplete = false;
    // Keeps `Instance` and `StartSdk` from building a second SDK object after the first was
    // destroyed, for example by a late call during shutdown.
    bool wasDestroyed = false;
    Engine::Ref<LxSDK> instance;
    std::shared_ptr<IFrameworkAccess> framework;
    PartType<IAdsProvider> mediationProvider = DefaultMediationProvider();
    PartType<IAttributionProvider> attributionProvider = DefaultAttributionProvider();
    PartType<IImpressionTracker> impressionTracker = DefaultImpressionTracker();
    bool resetRegistered = false;  // the running engine forgets this state when it ends
    Events events;
};

// Every access goes through here, so whatever an engine run touched is dropped when it ends.
FacadeState& State()
{
    static FacadeState state;
    // Access before the engine runs, such as an early `Bind`, registers nothing; the first access
    // during the run does. The flag keeps it to one shutdown handler per run.
    if (!state.resetRegistered && Engine::IsRunning()) {
        state.resetRegistered = true;
        Engine::OnShutdown([] {
            // `resetRegistered` is still true here, so this inner call cannot register another
            // handler. It is cleared last, which lets the next engine run register its own.
            FacadeState& ended = State();
            ended.events.Clear();
            ended.sdk.reset();
            ended.initializationComplete = false;
            ended.wasDestroyed = false;
            ended.instance = nullptr;
            ended.framework.reset();
            ended.mediationProvider = DefaultMediationProvider();
            ended.attributionProvider = DefaultAttributionProvider();
            ended.impressionTracker = DefaultImpressionTracker();
            ended.resetRegistered = false;
        });
    }
    return state;
}

ConsentStatus StatusOf(const std::shared_ptr<Halvern::Privacy::IConsentService>& consent, ConsentType type)
{
    // Without a consent service the answer is Unknown, so callers treat it like a question not yet
    // answered.
    return consent ? consent->GetConsentStatus(type) : ConsentStatus::Unknown;
}

}  // namespace

/* BINDING */

void LxSDK::Bind(std::shared_ptr<ILxSDK> sdk)
{
    State().sdk = std::move(sdk);
}

std::shared_ptr<ILxSDK> LxSDK::Bound()
{
    return State().sdk;
}

// The flag is set before the event is raised, so a subscriber that calls back in returns at the
// check and the event goes out once per engine run.
void LxSDK::ReportInitializationStarted()
{
    FacadeState& state = State();
    if (state.initializationComplete) return;
    state.initializationComplete = true;
    state.events.initializationStart.Raise();
}

/* WIRING */

IFrameworkAccess& LxSDK::Framework()
{
    FacadeState& state = State();
    // Made on first use, so a framework given through `SetFramework` earlier is used instead.
    // Setting null brings the default back on the next call.
    if (!state.framework) state.framework = std::make_shared<internal::CoreFrameworkAccess>();
    return *state.framework;
}

void LxSDK::SetFramework(std::shared_ptr<IFrameworkAccess> framework)
{
    State().framework = std::move(framework);
}

const PartType<IAdsProvider>& LxSDK::MediationProviderType()
{
    return State().mediationProvider;
}

// Takes effect only if set before `InitAds` creates the provider; a provider that already exists
// is not exchanged.
void LxSDK::SetMediationProviderType(PartType<IAdsProvider> type)
{
    State().mediationProvider = std::move(type);
}

const PartType<IAttributionProvider>& LxSDK::AttributionProviderType()
{
    return State().attributionProvider;
}

void LxSDK::SetAttributionProviderType(PartType<IAttributionProvider> type)
{
    State().attributionProvider = std::move(type);
}

const PartType<IImpressionTracker>& LxSDK::ImpressionTrackerType()
{
    return State().impressionTracker;
}

void LxSDK::SetImpressionTrackerType(PartType<IImpressionTracker> type)
{
    State().impressionTracker = std::move(type);
}

/* START */

void LxSDK::StartLxSDK()
{
    if (const auto sdk = State().sdk) sdk->StartLxSDK();
}

bool LxSDK::initializationComplete()
{
    return State().initializationComplete;
}

// May start the SDK as a side effect, through the bound `ILxSDK`. Null is a normal answer: after
// the object was destroyed, with nothing bound, or when the start made no object. Callers have to
// check it.
LxSDK* LxSDK::Instance()
{
    FacadeState& state = State();
    if (state.wasDestroyed) return nullptr;
    if (LxSDK* existing = state.instance.Get()) return existing;
    StartLxSDK();
    return state.wasDestroyed ? nullptr : state.instance.Get();
}

LxSDK::LxSDK() = default;

LxSDK::~LxSDK() = default;

// Does nothing when an instance exists, when one was destroyed in this run, or when the
// application is not playing. The order below matters: configuration before settings are read, and
// the analytics tracker before the providers are checked.
void LxSDK::StartSdk()
{
    FacadeState& state = State();
    if (state.wasDestroyed || !Engine::Application::isPlaying() || state.instance) return;

    // Published before anything reads a setting: reading one reaches the instance, which must not start again.
    Engine::GameObject& object = Engine::CreateObject(kObjectName);
    LxSDK& self = object.AddComponent<LxSDK>();
    state.instance = self;
    Engine::DontDestroyOnLoad(object);

    self.LoadConfiguration();
    // Compared in upper case, so "true" and "True" also choose the mid-core reporter. `LocalFlag`
    // is stricter and takes only "TRUE".
    if (Engine::TextCase::ToUpperInvariant(GetLocalParameter("Lx_MidCore")) == "TRUE") {
        self.conversionReporter = std::make_unique<MidCoreConversionReporter>();
    } else {
        self.conversionReporter = std::make_unique<ConversionReporter>();
    }
    self.CreateMechanisms();
    // A missing key reads as 1, which marks the first launch. The 0 written here makes later
    // launches read 0 and leave `isFirstSession` unchanged.
    if (Engine::PlayerPrefs::GetInt(kFirstSessionKey, 1) == 1) {
        self.isFirstSession = true;
        Engine::PlayerPrefs::SetInt(kFirstSessionKey, 0);
    }
    self.SubscribeConsent();
    self.InitWhitelist();
    self.InitDeviceRegion();
    self.analyticsTracker = self.AddChild<AnalyticsTracker>("AnalyticsTracker");
    self.CheckAndInitProviders();

    IFrameworkAccess& framework = Framework();
    // The core may be up already, in which case its event has passed and the handler is called
    // directly. The connection below still catches a later start, so `OnCoreInitialization` has to
    // bear being run more than once.
    if (framework.IsCoreInitialized()) self.OnCoreInitialization();
    self.coreInitialized =
        framework.CoreInitializationSucceeded().Connect(self, [&self] { self.OnCoreInitialization(); });
    self.coreWillDeinitialize =
        framework.CoreWillDeinitialize().Connect(self, [&self] { self.OnCoreDeinitialization(); });
    self.InitTesterGUI();
}

void LxSDK::LoadConfiguration()
{
    configuration.reset();
    const std::optional<std::string> text = Engine::Resources::LoadText(kConfigurationAsset);
    if (text) configuration = PropertyList::ParseDictionary(*text);

    std::vector<std::string> missing;
    // An absent key and an empty value count the same. With both attribution keys absent, the
    // message names "AppsFlyer_appId, AppsFlyer_devKey"; with no configuration at all, the first
    // message stands alone.
    for (const char* key : {kFacebookAppIdKey, kAppsFlyerAppIdKey, kAppsFlyerDevKeyKey}) {
        const std::optional<std::string> value = LocalValue(key);
        if (!value || value->empty()) missing.emplace_back(key);
    }
    // Names only: the values are keys of the build and never reach a log.
    if (!configuration) {
        Halvern::Log::Error(std::string("LxSDK :: The local configuration \"") + kConfigurationAsset +
                            "\" is missing or cannot be read; attribution, the ads provider and the social SDK "
                            "stay off.");
    } else if (!missing.empty()) {
        std::string names;
        for (const std::string& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        Halvern::Log::Error("LxSDK :: The local configuration lacks " + names + "; what needs them stays off.");
    }
}

// Keeps "no such key" apart from "present but empty": the first gives no value, the second an
// empty text. `DeeplinkWaitSeconds` relies on the difference.
std::optional<std::string> LxSDK::LocalValue(const std::string& key) const
{
    if (!configuration) return std::nullopt;
    const auto found = configuration->find(key);
    if (found == configuration->end()) return std::nullopt;
    return PropertyList::ToText(found->second);
}

// A missing key compares unequal and gives false, as does any other spelling, such as "true" or
// "1".
bool LxSDK::LocalFlag(const std::string& key) const
{
    return LocalValue(key) == std::optional<std::string>("TRUE");
}

template <class T>
T& LxSDK::AddChild(const std::string& name)
{
    Engine::GameObject& child = gameObject().CreateChild(name);
    return child.AddComponent<T>();
}

// `BindMechanismEvents` uses both references without a null check, so it has to come after both
// mechanisms are stored.
void LxSDK::CreateMechanisms()
{
    InterstitialMechanism& interstitial = AddChild<InterstitialMechanism>("InterstitialMechanism");
    interstitialMechanism = interstitial;
    interstitial.Initialize();
    RewardedMechanism& rewarded = AddChild<RewardedMechanism>("RewardedMechanism");
    rewardedMechanism = rewarded;
    rewarded.Initialize();
    // Bound now, not when the ads start: a house ad shown before then must still end in its closing event.
    BindMechanismEvents();
}

void LxSDK::BindMechanismEvents()
{
    // The handlers may hold this reference because the state is static and `Clear` empties the
    // events without replacing them.
    Events& events = State().events;
    InterstitialMechanism& interstitial = *interstitialMechanism.Get();
    interstitial.InterstitialCloseEvent.Connect(*this, [&events] { events.interstitialClose.Raise(); });
    interstitial.InterstitialDisplayEvent.Connect(*this, [this, &events](const std::string& placement) {
        // Looked up on each event, because the tracker is created after the events are bound;
        // until then the display is passed on but not tracked.
        if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackDisplay(AdType::interstitial, placement);
        events.interstitialDisplay.Raise();
    });
    interstitial.InterstitialClickEvent.Connect(*this, [&events] { events.interstitialClick.Raise(); });
    interstitial.InterstitialFailEvent.Connect(*this, [&events] { events.interstitialFail.Raise(); });

    RewardedMechanism& rewarded = *rewardedMechanism.Get();
    rewarded.VideoCachedSuccessfulEvent.Connect(*this, [this] {
        if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackFill(AdType::rewarded);
    });
    rewarded.VideoCanceledEvent.Connect(*this, [this, &events] {
        events.videoCancel.Raise();
        if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackFill(AdType::rewarded);
    });
    rewarded.VideoClickEvent.Connect(*this, [&events] { events.videoClick.Raise(); });
    rewarded.VideoSuccessEvent.Connect(*this, [&events] { events.videoSuccess.Raise(); });
    rewarded.VideoFailEvent.Connect(*this, [this, &events](const std::string& placement) {
        if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackAdFail(AdType::rewarded, placement);
        events.videoFail.Raise();
    });
    rewarded.VideoDisplayEvent.Connect(*this, [this, &events](const std::string& placement) {
        if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackDisplay(AdType::rewarded, placement);
        events.videoDisplay.Raise();
    });
}

// Can be called repeatedly. The start may find no consent service yet, so `OnCoreInitialization`
// calls it again, and the connection check prevents a second subscription.
void LxSDK::SubscribeConsent()
{
    if (consentChanged.IsConnected()) return;
    const auto consent = Framework().Consent();
    if (!consent) return;
    // The advertising-identifier relay raises its change on the thread that answered: the check creates scene
    // objects, so it runs on the main thread.
    consentChanged = consent->ConsentStatusChanged().Connect(*this, [this](ConsentType, ConsentStatus) {
        if (Engine::IsMainThread()) {
            OnConsentStatusChanged();
        } else {
            Engine::Post(lifetime.Guard([this] { OnConsentStatusChanged(); }));
        }
    });
}

void LxSDK::InitWhitelist()
{
    WhitelistMechanism& whitelist = AddChild<WhitelistMechanism>("WhitelistMechanism");
    whitelistMechanism = whitelist;
    WhitelistMechanism::Publish(whitelist);
}

void LxSDK::InitDeviceRegion()
{
    DeviceRegionMechanism& region = AddChild<DeviceRegionMechanism>("DeviceRegionMechanism");
    // The mechanism receives a function to ask for the country, not a country read at this moment.
    region.isoCountrySource = [] { return Device::Android::CountryUtility::Get()->getISOCountry(); };
    deviceRegionMechanism = region;
}

// When the tracking prompt is awaited, either answer, Granted or Denied, ends the wait; Unknown
// keeps attribution and ads back.
bool LxSDK::CheckIfIdfaReady() const
{
    if (!shouldWaitForAttPopup) return true;
    const ConsentStatus status = StatusOf(Framework().Consent(), ConsentType::AdvertisingIdentifier);
    return status == ConsentStatus::Granted || status == ConsentStatus::Denied;
}

// Every step has its own guard, so repeated runs add only what is still due. While analytics
// consent is Unknown, attribution is not created and the ads, which need it, do not start. Once
// consent is answered, a single run can create attribution and go straight on to the ads, because
// the second condition reads `appsFlyer` afresh.
void LxSDK::CheckAndInitProviders()
{
    const auto consent = Framework().Consent();
    // Denied is enough to create attribution: the provider is then told about the refusal through
    // `SetConsent`.
    if (consent && consent->GetConsentStatus(ConsentType::Analytics) != ConsentStatus::Unknown && !appsFlyer &&
        CheckIfIdfaReady())
        InitAppsFlyer();

    if (Engine::GameObject::Find("BannerMechanism") == nullptr) InitBannerMechanism();

    if (!adsInitialized && appsFlyer && CheckIfIdfaReady()) {
        const auto remote = Framework().RemoteConfig();
        if (LocalFlag("initialize_after_remote_config") && remote && !remote->IsRemoteConfigLoaded()) {
            // Further checks can arrive while the remote configuration is loading; this flag keeps
            // them from subscribing again.
            if (!remoteConfigWaitSubscribed) {
                remoteConfigWaitSubscribed = true;
                remoteConfigLoadedWait = remote->RemoteConfigLoadingSucceeded().Connect(
                    *this,
                    [this](const Halvern::Firebase::IFirebaseRemoteConfig::Parameters&) { OnRemoteConfigWaitOver(); });
                remoteConfigFailedWait =
                    remote->RemoteConfigLoadingFailed().Connect(*this, [this] { OnRemoteConfigWaitOver(); });
            }
        } else {
            StartAdsRoutine();
        }
    }

    // The options take effect only once the social SDK is initialized. On the run that starts it
    // they may be skipped, and `OnFbInitComplete` runs the check again to apply them.
    StartSocialSdk();
    SetSocialSdkOptions();
    if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackNoTablet();
}

// Each early return leaves `appsFlyer` empty, which also keeps the ads from starting.
void LxSDK::InitAppsFlyer()
{
    const std::optional<std::string> appId = LocalValue(kAppsFlyerAppIdKey);
    const std::optional<std::string> devKey = LocalValue(kAppsFlyerDevKeyKey);
    if (!appId || appId->empty() || !devKey || devKey->empty()) return;  // reported when the configuration loaded
    const PartType<IAttributionProvider>& type = AttributionProviderType();
    if (!type.create) return;
    Engine::GameObject& child = gameObject().CreateChild(type.name);
    IAttributionProvider* provider = type.create(child);
    if (provider == nullptr) return;
    appsFlyer = PartRef<IAttributionProvider>(provider);
    // The connection and the consent come before `Initialize`, so a quick answer is heard and the
    // provider starts with the user's choice.
    conversionAnswered = provider->ReceivedConversionData.Connect(*this, [this] { OnReceivedConversionData(); });
    provider->SetConsent(StatusOf(Framework().Consent(), ConsentType::Analytics) == ConsentStatus::Granted);
    provider->Initialize(*appId, *devKey);
}

void LxSDK::InitBannerMechanism()
{
    BannerMechanism& banner = AddChild<BannerMechanism>("BannerMechanism");
    banner.Initialize();
    banner.BannerShown.Connect(*this, [] { State().events.bannerDisplay.Raise(); });
}

// Ends the wait begun in `CheckAndInitProviders`. Both connections are dropped, so the outcome of
// a later fetch does not come back here.
void LxSDK::OnRemoteConfigWaitOver()
{
    // A failed load counts like a loaded one: the ads start goes on with the local values.
    remoteConfigLoadedWait.Disconnect();
    remoteConfigFailedWait.Disconnect();
    StartAdsRoutine();
}

void LxSDK::StartAdsRoutine()
{
    if (adsInitialized) return;
    // Only the first launch waits for a deep link on a timer; every launch waits for the conversion answer.
    const bool firstLaunchWait = isFirstSession && LocalFlag("wait_for_deeplink");
    // On a first launch with "wait_for_deeplink" set and a wait time of "4", the routine gets true
    // and 4.0; on the next launch it gets false and 0.0.
    StartRoutine(WaitBeforeInitAdsProvider(*this, firstLaunchWait, firstLaunchWait ? DeeplinkWaitSeconds() : 0.0));
}

// Reads the local configuration only. The second key is tried when the first is absent, not when
// it is unreadable: with "abc" under the first key the answer is 6.0, whatever the second holds.
double LxSDK::DeeplinkWaitSeconds() const
{
    std::optional<std::string> text = LocalValue("deeplink_wait_time");
    if (!text) text = LocalValue("deepling_wait_time");
    if (!text) return kDefaultDeeplinkWaitRealtimeSeconds;
    const std::optional<double> seconds = Engine::NumberText::TryParseDouble(*text);
    if (!seconds || !std::isfinite(*seconds)) return kDefaultDeeplinkWaitRealtimeSeconds;
    return *seconds;
}

// Sets `adsInitialized` before its first wait, so checks that run in the meantime do not start
// another routine. The SDK object may be destroyed during a wait, hence the second lookup through
// `self`.
Engine::Routine LxSDK::WaitBeforeInitAdsProvider(Engine::Ref<LxSDK> self, bool firstLaunchWait,
                                                 double waitRealtimeSeconds)
{
    if (LxSDK* sdk = self.Get()) sdk->adsInitialized = true;
    co_await Engine::EndOfFrame{};
    if (firstLaunchWait) co_await Engine::WaitForSecondsRealtime{waitRealtimeSeconds};
    LxSDK* sdk = self.Get();
    if (sdk == nullptr) co_return;
    IAttributionProvider* provider = sdk->appsFlyer.Get();
    // The timer alone does not release the ads: if attribution has no conversion data yet, the
    // start moves on to its event. Without the setting, or with data already there, `InitAds` runs
    // directly.
    if (GetLocalParameter("wait_for_deeplink") == "TRUE" && provider != nullptr && !provider->HasConversionData()) {
        sdk->adsStartOnConversion = provider->ReceivedConversionData.Connect(*sdk, [sdk] { sdk->InitAds(); });
        co_return;
    }
    sdk->InitAds();
}

// Reached directly or from the conversion event; dropping that connection and checking
// `initializationComplete` make the body run once. The start is reported before the provider is
// created, so a build without a mediation provider still counts as started.
void LxSDK::InitAds()
{
    adsStartOnConversion.Disconnect();
    FacadeState& state = State();
    if (!Framework().Consent() || state.initializationComplete) return;
    ReportInitializationStarted();

    // Inverted on its way to the provider: "TRUE" here passes false to `Initialize`, so no
    // interstitial is loaded until something asks for one.
    const bool manualCaching = LocalFlag("manual_interstitial_caching");
    const PartType<IAdsProvider>& type = MediationProviderType();
    if (!type.create) return;
    Engine::GameObject& child = gameObject().CreateChild(type.name);
    IAdsProvider* provider = type.create(child);
    if (provider == nullptr) return;
    adsProvider = PartRef<IAdsProvider>(provider);
    // Consent has to be set before `Initialize`, where the provider passes the stored value to the
    // network. The banner event is bound before it for the same reason: nothing raised during the
    // start is lost.
    provider->SetConsent(StatusOf(Framework().Consent(), ConsentType::PrivacyPolicy) == ConsentStatus::Granted);
    SetAdEvents();
    provider->Initialize(!manualCaching);
    // The mechanisms get the provider only after its `Initialize`, so they cannot call it half set
    // up.
    if (BannerMechanism* banner = BannerMechanism::Instance()) banner->SetAdsProvider(provider);
    if (InterstitialMechanism* interstitial = interstitialMechanism.Get()) interstitial->SetAdsProvider(provider);
    if (RewardedMechanism* rewarded = rewardedMechanism.Get()) rewarded->SetAdsProvider(provider);
}

void LxSDK::SetAdEvents()
{
    // The mechanisms' events are bound since they were created; only the provider's banner is left.
    adsProvider.Get()->BannerShowEvent.Connect(*this, [this] {
        // A banner has no placement of its own, so an empty one is tracked.
        if (AnalyticsTracker* tracker = analyticsTracker.Get()) tracker->TrackDisplay(AdType::banner, "");
        State().events.bannerDisplay.Raise();
    });
}

void LxSDK::StartSocialSdk()
{
    const std::shared_ptr<Device::ISocialSdk> social = Device::SocialSdk::Get();
    // `IsInitialized` stays false while a start is under way, so `isFbInitStarted` is what keeps a
    // second check from starting the social SDK again.
    if (isFbInitStarted || social->IsInitialized()) return;
    const std::optional<std::string> appId = LocalValue(kFacebookAppIdKey);
    if (!appId || appId->empty()) return;  // reported when the configuration loaded; never an empty id
    isFbInitStarted = true;
    Device::SocialInitSettings settings;  // the SDK's defaults are the start's: cookie, logging, status, "en_US"
    settings.appId = *appId;
    settings.onInitComplete = lifetime.Guard([this] { OnFbInitComplete(); });
    social->Init(std::move(settings));
}

// The data-processing options are sent once, after the privacy policy is granted. The tracking
// choice is sent on every run, so a changed answer gets through, and Unknown leaves the current
// setting alone.
void LxSDK::SetSocialSdkOptions()
{
    const std::shared_ptr<Device::ISocialSdk> social = Device::SocialSdk::Get();
    if (!social->IsInitialized()) return;
    const auto consent = Framework().Consent();
    if (!isFbCcpaSet && StatusOf(consent, ConsentType::PrivacyPolicy) == ConsentStatus::Granted) {
        isFbCcpaSet = true;
        social->SetDataProcessingOptions({});
    }
    switch (StatusOf(consent, ConsentType::AdvertisingIdentifier)) {
        case ConsentStatus::Granted:
            social->SetAdvertiserTrackingEnabled(true);
            break;
        case ConsentStatus::Denied:
            social->SetAdvertiserTrackingEnabled(false);
            break;
        case ConsentStatus::Unknown:
            break;
    }
}

void LxSDK::OnCoreInitialization()
{
    Halvern::Log::Info("LxSDK :: OnCoreInitialization");
    IFrameworkAccess& framework = Framework();
    if (const auto remote = framework.RemoteConfig()) {
        // If the remote configuration is up, the fetch starts now; otherwise it waits for the
        // event, with a check against subscribing twice when the core starts again.
        if (remote->IsRemoteConfigInitialized()) {
            Halvern::Log::Info("LxSDK :: OnCoreInitialization :: IsRemoteConfigInitialized");
            OnFirebaseRemoteConfigInitializedSuccessfulEvent();
        } else if (!remoteConfigInitialized.IsConnected()) {
            remoteConfigInitialized = remote->FirebaseRemoteConfigInitializedSuccessful().Connect(
                *this, [this] { OnFirebaseRemoteConfigInitializedSuccessfulEvent(); });
        }
    }
    if (const auto crashlytics = framework.Crashlytics()) {
        crashlytics->SetCustomKey("LxSDK Version", std::string(LxSDKVersion::Version));
        for (const auto& [module, version] : LxCoreModules::Modules())
            crashlytics->SetCustomKey(module, version);
    }
    // The services may have appeared only with the core, so the providers are checked again and a
    // consent subscription that failed at start is made now.
    CheckAndInitProviders();
    SubscribeConsent();
}

// Disconnects first, so one subscription leads to one fetch. The fetch's outcome reaches the ads
// start and the tester window through their own connections.
void LxSDK::OnFirebaseRemoteConfigInitializedSuccessfulEvent()
{
    remoteConfigInitialized.Disconnect();
    Halvern::Log::Info("LxSDK :: OnFirebaseRemoteConfigInitializedSuccessfulEvent");
    Halvern::Log::Info("LxSDK :: FetchRemoteConfig");
    if (const auto remote = Framework().RemoteConfig()) remote->FetchRemoteConfig();
}

// Dropping the connection lets `SubscribeConsent` connect afresh when the core comes up again.
void LxSDK::OnCoreDeinitialization()
{
    consentChanged.Disconnect();
}

void LxSDK::OnConsentStatusChanged()
{
    CheckAndInitProviders();
}

void LxSDK::OnFbInitComplete()
{
    State().events.fbInitComplete.Raise();
    CheckAndInitProviders();
}

// Raises the public event only when there is data. An answer without data still starts waiting
// ads, because `WaitBeforeInitAdsProvider` listens to the provider itself.
void LxSDK::OnReceivedConversionData()
{
    IAttributionProvider* provider = appsFlyer.Get();
    if (provider == nullptr) return;
    if (const std::optional<ConversionDataMap>& data = provider->ConversionData())
        State().events.receivedConversionData.Raise(*data);
}

void LxSDK::InitTesterGUI()
{
    const auto remote = Framework().RemoteConfig();
    if (!remote) return;
    testerLoaded = remote->RemoteConfigLoadingSucceeded().Connect(
        *this, [this](const Halvern::Firebase::IFirebaseRemoteConfig::Parameters&) { OnTesterGUIFetched(true); });
    testerFailed = remote->RemoteConfigLoadingFailed().Connect(*this, [this] { OnTesterGUIFetched(false); });
}

// Handles the first outcome only. The window needs a successful load and "TESTER_GUI_ON" set to
// exactly "TRUE", remotely or locally.
void LxSDK::OnTesterGUIFetched(bool succeeded)
{
    testerLoaded.Disconnect();
    testerFailed.Disconnect();
    if (!succeeded || GetParameter("TESTER_GUI_ON") != "TRUE") return;
    AddChild<TesterGUI>(TesterGUI::kObjectName);
    testerGuiCreated = true;
}

void LxSDK::OnDestroy()
{
    FacadeState& state = State();
    // Only the published instance marks the SDK as destroyed; the end of any other object of this
    // class leaves the state alone.
    if (state.instance.Get() == this) {
        state.wasDestroyed = true;
        state.instance = nullptr;
    }
}

// A resume counts only after a pause: the calls false, true, false raise the event once, on the
// last.
void LxSDK::OnApplicationPause(bool paused)
{
    if (paused) {
        isPaused = true;
        return;
    }
    if (!isPaused) return;
    isPaused = false;
    State().events.backFromBackground.Raise();
}

/* PARAMETERS */

std::string LxSDK::GetParameter(const std::string& key)
{
    // An empty remote value counts as not set, so it cannot blank a local one: remote "" with
    // local "TRUE" gives "TRUE".
    std::string remote = GetRemoteParameter(key);
    if (!remote.empty()) return remote;
    return GetLocalParameter(key);
}

std::string LxSDK::GetLocalParameter(const std::string& key)
{
    // Reading a setting can start the SDK. During `StartSdk` it finds the instance already
    // published, but before `LoadConfiguration` has run every key reads as empty.
    const LxSDK* self = Instance();
    if (self == nullptr) return {};
    return self->LocalValue(key).value_or(std::string());
}

std::string LxSDK::GetRemoteParameter(const std::string& key)
{
    const auto remote = Framework().RemoteConfig();
    // Until the remote configuration is loaded each key reads as empty, so `GetParameter` may give
    // the local value early on and the remote one later.
    if (!remote || !remote->IsRemoteConfigLoaded()) return {};
    const auto& values = remote->RemoteConfig();
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
}

std::string LxSDK::GetAppId()
{
    return GetLocalParameter("appId");
}

/* ADS */

void LxSDK::CheckConsent()
{
    // A diagnostic only: it warns about an unanswered consent and never stops the ad call that
    // follows.
    const auto consent = Framework().Consent();
    if (!consent) return;
    if (consent->GetConsentStatus(ConsentType::PrivacyPolicy) == ConsentStatus::Unknown ||
        consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Unknown)
        Halvern::Log::Warning("Consent is undefined! Configure the Consent Config Node.");
}

bool LxSDK::IsRewardedReady(const std::string& placement, bool withCrossPromotion)
{
    // The local copy keeps the bound object alive through the call, even if `Bind` replaces it
    // meanwhile. With nothing bound the answer is false.
    const auto sdk = State().sdk;
    return sdk && sdk->IsRewardedReady(placement, withCrossPromotion);
}

void LxSDK::ShowRewarded(const std::string& placement)
{
    if (const auto sdk = State().sdk) sdk->ShowRewarded(placement);
}

bool LxSDK::IsInterstitialReady(const std::string& placement)
{
    const auto sdk = State().sdk;
    return sdk && sdk->IsInterstitialReady(placement);
}

void LxSDK::ShowInterstitial(const std::string& placement)
{
    if (const auto sdk = State().sdk) sdk->ShowInterstitial(placement);
}

void LxSDK::TrackNoRewardedVideo(const std::string& placement)
{
    if (const auto sdk = State().sdk) sdk->TrackNoRewardedVideo(placement);
}

void LxSDK::ShowBanner()
{
    if (const auto sdk = State().sdk) sdk->ShowBanner();
}

void LxSDK::HideBanner()
{
    if (const auto sdk = State().sdk) sdk->HideBanner();
}

// Asks the mechanism directly instead of going through the bound `ILxSDK`. Without an instance or
// a mechanism the answer is false.
bool LxSDK::RewardedReady(const std::string& placement, bool withCrossPromotion)
{
    CheckConsent();
    const LxSDK* self = Instance();
    RewardedMechanism* rewarded = self != nullptr ? self->rewardedMechanism.Get() : nullptr;
    return rewarded != nullptr && rewarded->IsRewardedReady(placement, withCrossPromotion);
}

void LxSDK::ShowRewardedNow(const std::string& placement)
{
    CheckConsent();
    const LxSDK* self = Instance();
    RewardedMechanism* rewarded = self != nullptr ? self->rewardedMechanism.Get() : nullptr;
    if (rewarded == nullptr) return;
    // The banner is told before the ad covers the screen, and only when an ad is ready. The show
    // request goes on either way, leaving the mechanism to deal with one it cannot meet.
    if (rewarded->IsRewardedReady(placement, true)) {
        if (BannerMechanism* banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
    }
    rewarded->ShowRewarded(placement);
}

bool LxSDK::IsRewardedShowed()
{
    const LxSDK* self = Instance();
    const RewardedMechanism* rewarded = self != nullptr ? self->rewardedMechanism.Get() : nullptr;
    return rewarded != nullptr && rewarded->IsRewardedShowed();
}

bool LxSDK::InterstitialReady(const std::string& placement)
{
    CheckConsent();
    const LxSDK* self = Instance();
    InterstitialMechanism* interstitial = self != nullptr ? self->interstitialMechanism.Get() : nullptr;
    return interstitial != nullptr && interstitial->IsInterstitialReady(placement);
}

void LxSDK::ShowInterstitialNow(const std::string& placement)
{
    CheckConsent();
    const LxSDK* self = Instance();
    InterstitialMechanism* interstitial = self != nullptr ? self->interstitialMechanism.Get() : nullptr;
    if (interstitial == nullptr) return;
    if (interstitial->IsInterstitialReady(placement)) {
        if (BannerMechanism* banner = BannerMechanism::Instance()) banner->FullscreenAdShowed();
    }
    interstitial->ShowInterstitial(placement);
}

void LxSDK::StartCachingInterstitial()
{
    const LxSDK* self = Instance();
    // There is no provider until `InitAds` has run, so an earlier request is dropped, not
    // remembered.
    if (IAdsProvider* provider = self != nullptr ? self->adsProvider.Get() : nullptr)
        provider->StartCachingInterstitial();
}

void LxSDK::TrackNoRewardedVideoNow(const std::string& placement)
{
    const LxSDK* self = Instance();
    if (AnalyticsTracker* tracker = self != nullptr ? self->analyticsTracker.Get() : nullptr)
        tracker->TrackAdFail(AdType::rewarded, placement);
}

void LxSDK::ShowBannerNow()
{
    CheckConsent();
    // Checks the flag instead of calling `Instance`, so showing a banner never starts the SDK by
    // itself.
    if (State().wasDestroyed) return;
    if (BannerMechanism* banner = BannerMechanism::Instance()) banner->ShowBanner();
}

void LxSDK::HideBannerNow()
{
    if (State().wasDestroyed) return;
    if (BannerMechanism* banner = BannerMechanism::Instance()) banner->HideBanner(true);
}

/* DEVICE AND CONSENT */

std::string LxSDK::GetDeviceRegion()
{
    const LxSDK* self = Instance();
    const DeviceRegionMechanism* region = self != nullptr ? self->deviceRegionMechanism.Get() : nullptr;
    return region != nullptr ? region->GetDeviceLocalization() : std::string();
}

// False does nothing; there is no way back from here. The popup is asked for once per instance,
// unless the setting reads "FALSE" in any letter case. A missing setting allows it.
void LxSDK::SetReviewMode(bool reviewMode)
{
    LxSDK* self = Instance();
    if (!reviewMode || self == nullptr || self->reviewPopupShowed) return;
    if (Engine::TextCase::ToUpperInvariant(GetParameter("LxSDK_SHOW_IDFA_POPUP")) == "FALSE") return;
    self->reviewPopupShowed = true;
    ShowIdfaPopupInReview();
}

void LxSDK::ShowIdfaPopupInReview()
{
    const auto consent = Framework().Consent();
    // Only an earlier refusal stops the question; Unknown and Granted both go on to ask. Nobody
    // waits for the answer, so a failure is just logged.
    if (!consent || consent->GetConsentStatus(ConsentType::AdvertisingIdentifier) == ConsentStatus::Denied) return;
    consent->AskForConsentAsync(ConsentType::AdvertisingIdentifier)
        .ContinueWith([](const Halvern::Tasks::Task<Halvern::Privacy::ConsentViewResult>& done) {
            if (done.Exception()) Engine::Debug::LogError("Error while showing popup");
        });
}

void LxSDK::ShowWifiSettings()
{
    Device::Android::CurrentActivity::Get()->StartActivity("android.settings.WIFI_SETTINGS");
}

// A missing consent service gives a failed task instead of throwing, so callers handle every
// failure in one way. One request covers privacy policy and analytics, and `Then` drops the view's
// result.
Halvern::Tasks::Task<void> LxSDK::ShowConsent()
{
    const auto consent = Framework().Consent();
    if (!consent)
        return Halvern::Tasks::Task<void>::FromException(
            std::make_exception_ptr(std::runtime_error("The consent service is not running.")));
    return consent->AskForConsentAsync(ConsentType::PrivacyPolicy | ConsentType::Analytics)
        .Then([](const Halvern::Privacy::ConsentViewResult&) {});
}

/* EVENTS */

StaticEvent<>& LxSDK::InitializationStartEvent()
{
    // Returns the shared event itself, so subscribing does not need or start an SDK object.
    // Subscribers are dropped when the engine ends.
    return State().events.initializationStart;
}

StaticEvent<>& LxSDK::VideoSuccessEvent()
{
    return State().events.videoSuccess;
}

StaticEvent<>& LxSDK::VideoCancelEvent()
{
    return State().events.videoCancel;
}

StaticEvent<>& LxSDK::VideoFailEvent()
{
    return State().events.videoFail;
}

StaticEvent<>& LxSDK::VideoDisplayEvent()
{
    return State().events.videoDisplay;
}

StaticEvent<>& LxSDK::VideoClickEvent()
{
    return State().events.videoClick;
}

StaticEvent<>& LxSDK::InterstitialDisplayEvent()
{
    return State().events.interstitialDisplay;
}

StaticEvent<>& LxSDK::InterstitialCloseEvent()
{
    return State().events.interstitialClose;
}

StaticEvent<>& LxSDK::InterstitialClickEvent()
{
    return State().events.interstitialClick;
}

StaticEvent<>& LxSDK::InterstitialFailEvent()
{
    return State().events.interstitialFail;
}

// The map is passed by reference from the provider's own data, so a subscriber that needs it after
// the call should copy it.
StaticEvent<const ConversionDataMap&>& LxSDK::ReceivedConversionData()
{
    return State().events.receivedConversionData;
}

// Raised from two sources: the banner mechanism's own shown event and, once the ads have started,
// the provider's banner event.
StaticEvent<>& LxSDK::BannerDisplayEvent()
{
    return State().events.bannerDisplay;
}

StaticEvent<>& LxSDK::BackFromBackgroundEvent()
{
    return State().events.backFromBackground;
}

StaticEvent<>& LxSDK::FbInitComplete()
{
    return State().events.fbInitComplete;
}

StaticEvent<>& LxSDK::LoginInGCSuccessfullEvent()
{
    return State().events.loginInGCSuccessful;
}

StaticEvent<>& LxSDK::LoginInGCFailEvent()
{
    return State().events.loginInGCFail;
}

StaticEvent<>& LxSDK::LoggedOutGC()
{
    return State().events.loggedOutGC;
}

}  // namespace Lx
