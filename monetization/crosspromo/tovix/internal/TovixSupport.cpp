/*
 * Gives the ad code its settings, request addresses, advertising identifier and consent notices,
 * and keeps no state of its own between calls. Results travel by callback: an identifier fetch
 * ends in `done`, a consent change in the connected handler, a delay in the posted function. Work
 * that must wait or change threads goes through the engine's post queue, so nothing here blocks.
 * The caller's lifetime guards the fetch continuation and the consent handler, but not the delayed
 * function.
 */
#include "monetization/crosspromo/tovix/internal/TovixSupport.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/services/advertising/IAdvertisingIdService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/internal/UrlParts.h"
#include "monetization/crosspromo/tovix/TovixConfigNode.h"

namespace Halvern::CrossPromo::Tovix::internal {

namespace {

using AdvertisingId::AdvertisingIdInfo;
using Answer = std::shared_ptr<const AdvertisingIdInfo>;

// The identifier an answer gives, with the line its case logs.
std::string IdfaOf(const Answer& info)
{
    // A null answer counts as an unsupported platform, and this test must come first because the
    // lines below dereference `info`.
    if (!info || !info->IsSupported) {
        HALVERN_LOG.Info("[tovix] This platform does not support advertising identifier.");
        return std::string(kZeroIdfa);
    }
    // A reported error wins over whatever `Id` came with it.
    if (!info->ErrorMessage.empty()) {
        HALVERN_LOG.Error("[tovix] There was an error fetching advertising identifier " + info->ErrorMessage);
        return std::string(kZeroIdfa);
    }
    return info->Id;
}

// Rethrows the stored error to reach its text; one not derived from `std::exception` keeps
// "Unknown error". `error` must not be null, which both callers ensure.
void LogFetchError(const std::exception_ptr& error)
{
    std::string message = "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    HALVERN_LOG.Error("[tovix] Error fetching Advertising Identifier. " + message);
}

// Posts one check that posts itself again until `due`. The deadline is absolute, so late checks
// add no drift: 3 seconds asked for at 10.0 gives 13.0, a check at 12.9 posts another and one at
// 13.1 calls `fn`.
void PollRealtime(double due, const std::function<void()>& fn)
{
    ::Engine::Post([due, fn] {
        if (::Engine::Time::realtimeSinceStartup() >= due) {
            fn();
        } else {
            PollRealtime(due, fn);
        }
    });
}

}  // namespace

std::shared_ptr<TovixConfigNode> ReadConfigNode()
{
    std::shared_ptr<TovixConfigNode> node;
    if (const auto config = Core::Config())
        node = config->GetDeserializedPropertyTree<TovixConfigNode>(TovixConfigNode::kKey);
    // Covers both a missing configuration and a missing node, so the result is never null.
    if (!node) node = std::make_shared<TovixConfigNode>();
    node->UpgradeVersion();
    return node;
}

std::string ServiceAddress(std::string_view serviceUrl, std::string_view path)
{
    const std::optional<CrossPromo::internal::UrlParts> parts = CrossPromo::internal::ParseUrl(serviceUrl);
    if (!parts || parts->host.empty()) return {};
    // Uses the authority rather than the host to keep the port. The slash is added here, so `path`
    // must come without a leading one.
    return std::string(parts->scheme) + "://" + std::string(parts->authority) + "/" + std::string(path);
}

void FetchAdvertisingId(const std::shared_ptr<AdvertisingId::IAdvertisingIdService>& service, bool warnWithoutService,
                        const ::Engine::Lifetime& lifetime, std::function<void(std::optional<std::string> idfa)> done)
{
    if (!service) {
        if (warnWithoutService) {
            HALVERN_LOG.Warning(
                "[tovix] Advertisements service is not available in the project, and the advertising identifier "
                "can't be fetched");
        }
        // Runs `done` before this function returns, as does the catch below, so a caller must be
        // ready for its answer by then.
        done(std::string(kZeroIdfa));
        return;
    }
    Tasks::Task<Answer> answer;
    try {
        answer = service->GetAdvertisingIdInfoAsync();
    } catch (...) {
        LogFetchError(std::current_exception());
        done(std::nullopt);
        return;
    }
    answer.ContinueWith(lifetime.Guard([done = std::move(done)](const Tasks::Task<Answer>& task) {
        if (const std::exception_ptr error = task.Exception()) {
            LogFetchError(error);
            // No value, unlike the zero identifier, lets the caller tell a failed fetch from a
            // platform without an identifier.
            done(std::nullopt);
            return;
        }
        done(IdfaOf(task.Result()));
    }));
}

::Engine::Connection ConnectConsentChanges(Privacy::IConsentService& consent, const ::Engine::Lifetime& lifetime,
                                           std::function<void(Privacy::ConsentType, Privacy::ConsentStatus)> handler)
{
    auto guarded = lifetime.Guard(std::move(handler));
    // Checked on the main thread only: a worker must not call into an object the main thread may be destroying.
    return consent.ConsentStatusChanged().Connect([guarded](Privacy::ConsentType type, Privacy::ConsentStatus status) {
        // A posted change carries the status it was raised with, which may no longer be the
        // current one when the handler runs.
        if (::Engine::IsMainThread()) {
            guarded(type, status);
        } else {
            ::Engine::Post([guarded, type, status] { guarded(type, status); });
        }
    });
}

void AfterRealtime(double seconds, std::function<void()> fn)
{
    PollRealtime(::Engine::Time::realtimeSinceStartup() + seconds, fn);
}

void WarnNoConsentService()
{
    HALVERN_LOG.Warning(
        "[tovix] Consent Service implementation is not available in project. App might be liable for using IDFA "
        "w/o consent.");
}

void CheckConsentStatus(Privacy::ConsentStatus status)
{
    using Privacy::ConsentStatus;
    // An enum can hold a number outside its named values, for instance after a cast, so the three
    // are tested by name.
    if (status == ConsentStatus::Unknown || status == ConsentStatus::Granted || status == ConsentStatus::Denied) return;
    throw ArgumentOutOfRangeError("consentStatus", "Unexpected consent status " + Privacy::ToString(status) + ".");
}

}  // namespace Halvern::CrossPromo::Tovix::internal
