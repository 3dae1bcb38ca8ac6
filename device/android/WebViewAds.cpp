/*
 * Gives the banner, interstitial and rewarded calls one shared ads object per engine run, so
 * listeners set through one call are there for later shows.
 */
#include "device/android/WebViewAds.h"

#include <utility>

#include "device/android/DesktopWebViewAds.h"
#include "device/internal/EngineRunSlot.h"

namespace Device::Android {

namespace {

using Slot = internal::EngineRunSlot<IWebViewAds, DesktopWebViewAds>;

}  // namespace

std::shared_ptr<IWebViewAds> WebViewAds::Get()
{
    return Slot::Get();
}

void WebViewAds::Set(std::shared_ptr<IWebViewAds> ads)
{
    Slot::Set(std::move(ads));
}

}  // namespace Device::Android
