/*
 * Asks the ad server for house ads and hands the resulting lists to the ad controllers.
 * `Initialize` lets consent decide whether to fetch the identifier and then query, to query at
 * once, or to wait for a change. The query builds one request for the wanted units, `Attempt`
 * posts it with retries, and `ProcessQueueResponse` maps the reply. `Initialize` and
 * `Deinitialize` raise `runs`; callbacks keep the value they started with and stop when it is no
 * longer current, so an earlier run can't disturb the present one.
 */
#include "monetization/crosspromo/tovix/TovixWaterfallSource.h"

#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "framework/core/ErrorText.h"
#include "framework/core/Log.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonHttpContent.h"
#include "framework/services/locale/SystemLocaleProvider.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/BannerController.h"
#include "monetization/crosspromo/WaterfallEntry.h"
#include "monetization/crosspromo/tovix/SignResponse.h"
#include "monetization/crosspromo/tovix/TovixConfigNode.h"
#include "monetization/crosspromo/tovix/TovixWireRecords.h"
#include "monetization/crosspromo/tovix/internal/TovixSupport.h"

namespace Halvern::CrossPromo::Tovix {

namespace {

using Privacy::ConsentStatus;
using Privacy::ConsentType;
using Serialization::Json::Json;
using Serialization::Json::JsonHttpContent;

constexpr std::string_view kQueuePath = "api/queue";
// Banners wider than this take the wide creative.
constexpr float kWideBannerWidth = 700.0f;

// Whether a reply body stands for no object: empty, or the JSON null, which the framework's reader refuses at the top.
bool IsNullBody(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return true;
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    // For " null\n", `first` is 1 and `last` is 4, so the four characters "null" are compared. An
    // empty object "{}" is not null and goes to the reader.
    return text.substr(first, last - first + 1) == "null";
}

// The entry every reply element starts from; the unit fills in its creatives.
WaterfallEntry EntryOf(const QueueResponseElement& element)
{
    WaterfallEntry entry;
    // The advertised app's id, unlike the `appId` at the top of the reply, which is compared with
    // the asking app's.
    entry.internalId = element.appId;
    entry.targetPlacement = "default";
    entry.impressionUrl = element.impressionUrl;
    entry.clickUrl = element.clickUrl;
    entry.mediaType = element.mediaType;
    entry.appStoreProductPageId = element.appStoreProductPageId;
    entry.alternativeClickUrl = element.alternativeClickUrl;
    entry.displayName = element.appName;
    return entry;
}

// The host page and the creative of one element. An element without its asset record names none: it goes to the
// controller and never becomes ready.
struct Creatives {
    std::string host;
    std::string content;
};

Creatives CreativesOf(const BannerQueueResponseElement& element, const std::string& bannerHtmlContainer)
{
    // Strictly wider: a width of 700 still takes the standard creative, 728 the wide one.
    const bool wide = BannerController::GetSupportedBannerSize().x > kWideBannerWidth;
    const auto& assets = element.assets;
    // The host page is set even when the assets are missing; only the creative is then empty.
    return {bannerHtmlContainer, assets ? (wide ? assets->ipadBannerUrl : assets->standardBannerUrl) : ""};
}

Creatives CreativesOf(const EmbeddedSquareQueueResponseElement& element, const std::string&)
{
    return {"", element.assets ? element.assets->videoUrl : ""};
}

// Interstitial and rewarded elements land here. For banners and squares, overload resolution
// prefers the two plain functions above.
template <class Element>
Creatives CreativesOf(const Element& element, const std::string&)
{
    return {element.assets ? element.assets->htmlUrl : "", element.assets ? element.assets->videoUrl : ""};
}

template <class Element>
std::vector<WaterfallEntry> Entries(const std::vector<std::shared_ptr<Element>>& elements,
                                    const std::string& bannerHtmlContainer)
{
    std::vector<WaterfallEntry> entries;
    for (const auto& element : elements) {
        if (!element) continue;  // a null in the list names no ad
        Creatives creatives = CreativesOf(*element, bannerHtmlContainer);
        WaterfallEntry entry = EntryOf(*element);
        entry.hostAssetUrl = std::move(creatives.host);
        // A copy, because the next line moves the same string away; in the reverse order the
        // identifier would be lost.
        entry.creationId = creatives.content;
        // The key is "video" for all units, banners included.
        entry.contentAssetsUrl = {{"video", std::move(creatives.content)}};
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

TovixWaterfallSource::TovixWaterfallSource() : TovixWaterfallSource(&TovixServices::FromCore) {}

TovixWaterfallSource::TovixWaterfallSource(std::function<TovixServices()> services)
    : findServices(std::move(services)), idfa(internal::kZeroIdfa)
{
}

TovixWaterfallSource::~TovixWaterfallSource()
{
    consentWait.Disconnect();
}

void TovixWaterfallSource::Initialize(AdControllerLookup getAdController)
{
    // Raised first, so that callbacks of an earlier run are stale before the state they use is
    // replaced.
    ++runs;
    GetAdController = std::move(getAdController);
    configNode = internal::ReadConfigNode();
    services = findServices ? findServices() : TovixServices{};
    // Without a metadata service the id stays empty, and `QueryServiceForAds` then sends nothing.
    appId = services.metadata ? services.metadata->StoreApplicationIdentifier() : std::string();
    idfv.reset();
    HALVERN_LOG.Info("Initializing TOVIX waterfall source");
    if (!services.consent) {
        internal::WarnNoConsentService();
        FetchIdentifierThenQuery();
        return;
    }
    ActOnConsent(services.consent->GetConsentStatus(ConsentType::AdvertisingIdentifier));
}

void TovixWaterfallSource::Deinitialize()
{
    // Makes pending replies, retries and identifier fetches stale. Their check of the run comes
    // before they use `configNode`, which would be null after the reset below.
    ++runs;
    consentWait.Disconnect();
    GetAdController = nullptr;
    configNode.reset();
}

Tasks::Task<std::shared_ptr<const IAdSignature>> TovixWaterfallSource::GetSkAdNetworkSignatureAsync(const std::string&,
                                                                                                    AdUnit,
                                                                                                    std::uint16_t)
{
    // The arguments are not used. The task is complete already and its result is not null, so a
    // caller reads empty texts and zeros.
    return Tasks::Task<std::shared_ptr<const IAdSignature>>::FromResult(std::make_shared<const SignResponse>());
}

void TovixWaterfallSource::ActOnConsent(ConsentStatus status)
{
    // Comes before the branches because the last one takes any value other than Granted and Denied
    // for Unknown.
    internal::CheckConsentStatus(status);
    if (status == ConsentStatus::Granted) {
        FetchIdentifierThenQuery();
    } else if (status == ConsentStatus::Denied) {
        // A refusal still leads to ads: the request goes out without an identifier being fetched
        // for it.
        QueryServiceForAds();
    } else {
        // Unknown: wait for the first change of the identifier's status, and act on that.
        const std::uint64_t run = runs;
        consentWait = internal::ConnectConsentChanges(
            *services.consent, lifetime, [this, run](ConsentType type, ConsentStatus changed) {
                // Changes of other consent types leave the wait in place.
                if (type != ConsentType::AdvertisingIdentifier || !IsCurrent(run)) return;
                // Must come before `ActOnConsent`: if the new status is Unknown again, that call
                // stores a fresh connection here, which a later disconnect would cut.
                consentWait.Disconnect();
                ActOnConsent(changed);
            });
    }
}

void TovixWaterfallSource::FetchIdentifierThenQuery()
{
    const std::uint64_t run = runs;
    internal::FetchAdvertisingId(services.advertisingId, true, lifetime,
                                 [this, run](std::optional<std::string> fetched) {
                                     // When the fetch gives nothing, this path ends without a
                                     // query; it does not fall back to the identifier held before.
                                     if (!fetched || !IsCurrent(run)) return;
                                     idfa = std::move(*fetched);
                                     QueryServiceForAds();
                                 });
}

void TovixWaterfallSource::QueryServiceForAds()
{
    if (appId.empty()) {
        HALVERN_LOG.Warning("[tovix] App Id is not set in Tovix Config Node. Won't query service for ads.");
        return;
    }
    const TovixConfigNode& node = *configNode;
    auto payload = std::make_shared<QueuePayload>();
    payload->idfa = idfa;
    payload->idfv = idfv;
    payload->appId = appId;
    payload->regionCode = Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName();
    payload->deviceLanguage = Metadata::SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName();
    // The unit names the queue request uses, in a fixed order. With only banners and rewarded
    // switched on, `adUnits` becomes "banner", "rewarded".
    const std::array<std::pair<bool, const char*>, 4> units = {{{node.queryForBanners, "banner"},
                                                                {node.queryForEmbeddedSquare, "video"},
                                                                {node.queryForInterstitials, "interstitial"},
                                                                {node.queryForRewarded, "rewarded"}}};
    for (const auto& [wanted, name] : units) {
        if (wanted) payload->adUnits.emplace_back(name);
    }
    if (payload->adUnits.empty()) {
        HALVERN_LOG.Warning(
            "[tovix] There's no ad unit for which 'Use' is marked as 'true' in the Tovix Config Node. Won't query "
            "service for ads.");
        return;
    }
    // Address and body are built once and every retry resends them, so a setting or consent
    // changed between attempts does not alter a running query.
    Attempt(1, internal::ServiceAddress(node.serviceUrl, kQueuePath), JsonHttpContent(payload).Text());
}

// Posts the request and, after a failure worth repeating, schedules itself with `attempt` one
// higher. Counting starts at 1: with a limit of 3 there would be at most three posts and two
// waits.
void TovixWaterfallSource::Attempt(int attempt, const std::string& url, const std::string& body)
{
    HALVERN_LOG.InfoFormat("Querying {0} on attempt {1} of {2}", url, attempt, kMaxAttempts);
    const std::uint64_t run = runs;
    // The callback captures `this`, so it is wrapped by `lifetime` as well as checked against the
    // run.
    client.PostJson(url, body).ContinueWith(lifetime.Guard([this, run, attempt, url,
                                                            body](const Tasks::Task<HttpResult>& done) {
        if (!IsCurrent(run)) return;
        // An exception from the result or from handling the reply is logged below and not retried;
        // failures reported in `result.error` do take the retry path.
        try {
            const HttpResult& result = done.Result();
            // The same body would be refused again, so a 400 ends the query. A 500 or a transport
            // failure goes on to the retry below.
            if (result.error == HttpErrorKind::None && result.status == 400) {
                HALVERN_LOG.Error("[tovix] Bad Request. No retry attempts will be made.\nRequest sent:" +
                                  std::string(internal::kRequestNotLogged) + "\nResponse received:" + result.body);
                return;
            }
            if (result.IsSuccessStatusCode()) {
                // 204 counts as success but has no body, so it is sorted out before parsing;
                // otherwise it would be logged as a null response.
                if (result.status == 204) {
                    HALVERN_LOG.Info("[tovix] queue request was successful, but no content is available for this app.");
                } else {
                    ProcessQueueResponse(result.body);
                }
                return;
            }
            HALVERN_LOG.WarningFormat(
                "[tovix] Could not fetch data from server on attempt {0} of {1}. Http return code: {2}. Waiting "
                "{3} seconds to retry.",
                attempt, kMaxAttempts, result.statusName, kRetryDelaySeconds);
            if (attempt >= kMaxAttempts) {
                HALVERN_LOG.ErrorFormat("[tovix] Could not fetch queue data after {0} failed attempts.", kMaxAttempts);
                return;
            }
            // The run is checked again when the delay is over, since the source may have been
            // stopped or restarted while waiting.
            internal::AfterRealtime(kRetryDelaySeconds, lifetime.Guard([this, run, attempt, url, body] {
                if (IsCurrent(run)) Attempt(attempt + 1, url, body);
            }));
        } catch (const std::exception& error) {
            HALVERN_LOG.Error("[tovix] Exception during communication with server.\n" + FullErrorText(error));
        }
    }));
}

void TovixWaterfallSource::ProcessQueueResponse(const std::string& text)
{
    const std::shared_ptr<QueueResponse> reply =
        IsNullBody(text) ? nullptr : Json::DeserializeFromString<QueueResponse>(text);
    if (!reply) {
        HALVERN_LOG.Warning("[tovix] Queue response was successful, but the response body is null!");
        return;
    }
    // A mismatch is only logged; the ads in the reply are still delivered.
    if (reply->appId != appId) {
        HALVERN_LOG.WarningFormat(
            "[tovix] Queue response has a different app id than queried!. Queried: `{0}` Got: `{1}`", appId,
            reply->appId);
    }
    // Takes the place of missing lists, so each wanted unit still gets its empty-queue warning. It
    // must live as long as `lists`, which may refer to it.
    const QueueAdUnits none;
    const QueueAdUnits& lists = reply->queueAdUnits ? *reply->queueAdUnits : none;
    const TovixConfigNode& node = *configNode;
    // `wanted` is tested here again, so ads for a unit that was not asked for are dropped. An
    // empty list never reaches the controller, which keeps the data it had. Either case, like a
    // missing controller, ends only this unit's delivery and the others go on.
    const auto deliver = [this](bool wanted, AdUnit unit, const char* name, std::vector<WaterfallEntry> entries) {
        if (!wanted) return;
        if (entries.empty()) {
            HALVERN_LOG.Warning("[tovix] Response for " + std::string(name) +
                                " was successful, but the queue is empty!");
            return;
        }
        IAdUnitController* controller = GetAdController ? GetAdController(unit) : nullptr;
        if (controller == nullptr) {
            HALVERN_LOG.Error("[tovix] Could not communicate with Ad Controller to set waterfalls data");
            return;
        }
        controller->SetWaterfallsData(entries);
    };
    // The lists are converted before `deliver` looks at `wanted`. All four calls pass the banner
    // host page, but only the banner overload of `CreativesOf` uses it.
    deliver(node.queryForBanners, AdUnit::Banner, "banners", Entries(lists.banners, node.bannerHtmlContainer));
    deliver(node.queryForEmbeddedSquare, AdUnit::EmbeddedSquare, "embedded squares",
            Entries(lists.embeddedSquares, node.bannerHtmlContainer));
    deliver(node.queryForInterstitials, AdUnit::Interstitial, "interstitials",
            Entries(lists.interstitials, node.bannerHtmlContainer));
    deliver(node.queryForRewarded, AdUnit::Rewarded, "rewarded", Entries(lists.rewarded, node.bannerHtmlContainer));
}

}  // namespace Halvern::CrossPromo::Tovix
