/*
 * Turns ad happenings into events of the framework's analytics service, fetching the service anew
 * for each one; while it is absent the event is dropped, not kept for later. Shown and filled ads
 * are logged within the call. A failed ad goes through a routine that probes the network first, so
 * a failure on an offline device ends as a console warning instead of an event. The tablet test
 * works from the display's pixels and densities alone and keeps no state.
 */
#include "monetization/publisher_sdk/AnalyticsTracker.h"

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "device/android/Display.h"
#include "engine/Debug.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"
#include "monetization/publisher_sdk/TrackingSettings.h"
#include "monetization/publisher_sdk/internal/HttpWait.h"

namespace Lx {

namespace {

std::shared_ptr<Halvern::Firebase::IFirebaseService> Analytics()
{
    return LxSDK::Framework().Analytics();
}

// A density the diagonal can be divided by; a zero would make every screen infinitely large, and so a tablet.
bool IsUsableDensity(float dpi)
{
    return std::isfinite(dpi) && dpi > 0.0f;
}

}  // namespace

void AnalyticsTracker::TrackDisplay(AdType adType, const std::string& placement) const
{
    if (adType == AdType::banner) return;
    const auto analytics = Analytics();
    if (!analytics) return;
    analytics->LogEvent("ad", {{"ad_type", std::string(AdTypeName(adType))}, {"ad_location", placement}});
    if (adType == AdType::rewarded) analytics->LogEvent("ad_video", {{"ad_location", placement}});
}

void AnalyticsTracker::TrackFill(AdType adType) const
{
    if (adType == AdType::banner) return;
    if (const auto analytics = Analytics())
        analytics->LogEvent("ad_fill", {{"ad_type", std::string(AdTypeName(adType))}});
}

void AnalyticsTracker::TrackAdFail(AdType adType, const std::string& placement)
{
    if (adType != AdType::banner) StartRoutine(AdFail(adType, placement));
}

void AnalyticsTracker::TrackNoTablet() const
{
    // A display that cannot be measured counts as a phone, so such a device logs the event too.
    if (IsTablet()) return;
    if (const auto analytics = Analytics()) analytics->LogEventOnce("no_tablet");
}

bool AnalyticsTracker::IsTablet()
{
    Device::Android::DisplayMetrics metrics;
    try {
        metrics = Device::Android::Display::Get()->GetDisplayMetrics();
    } catch (const std::exception&) {
        return false;  // the platform could not tell: count the device as a phone
    }
    if (!IsUsableDensity(metrics.xdpi) || !IsUsableDensity(metrics.ydpi)) return false;
    // Single-precision quotients, summed in double precision, as the platform's own figures are floats.
    const float width = static_cast<float>(metrics.widthPx) / metrics.xdpi;
    const float height = static_cast<float>(metrics.heightPx) / metrics.ydpi;
    // For example, 1080 x 2400 pixels at 400 dpi give 2.7 x 6.0 inches and a diagonal of about
    // 6.58, a phone; 1600 x 2560 at 320 dpi give 5 x 8 inches and about 9.43, a tablet.
    const double diagonal = std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height);
    return diagonal >= kTabletDiagonalInches;
}

// The placement is taken by value because the routine resumes in later frames, when the caller's
// string may be gone.
Engine::Routine AnalyticsTracker::AdFail(AdType adType, std::string placement)
{
    co_await Engine::EndOfFrame{};
    Engine::HttpRequest request;
    request.url = TrackingSettings::Read().connectivityProbeUrl;
    internal::HttpWait probe(std::move(request));
    co_await probe;
    const Engine::HttpResponse& answer = probe.Response();
    // An error status counts as offline even though a server replied: 204 or 302 lets the event
    // through, 404 or 503 does not.
    if (answer.error != Engine::HttpError::None || answer.status >= 400) {
        Engine::Debug::LogWarning(kNoInternetWarning);
        co_return;
    }
    if (const auto analytics = Analytics())
        analytics->LogEvent("ad_fail", {{"ad_type", std::string(AdTypeName(adType))}, {"ad_location", placement}});
}

}  // namespace Lx
