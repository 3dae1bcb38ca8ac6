#pragma once

namespace Device::Android {

/// The three web-view ad classes of the Android runtime, each with a listener of its own.
enum class WebViewAdKind {
    Banner,        ///< "com.tarnwell.crosspromotion.WebViewBanner": a strip at the bottom of the screen.
    Interstitial,  ///< "com.tarnwell.crosspromotion.WebViewInterstitial": a full-screen page.
    Rewarded,      ///< "com.tarnwell.crosspromotion.WebViewRewarded": a full-screen page that may earn a reward.
};

/// The number of kinds; every value is below it.
inline constexpr int kWebViewAdKindCount = 3;

}  // namespace Device::Android
