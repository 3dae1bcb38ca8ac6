#pragma once

#include <string>

namespace Lx {

/// What the publisher SDK does behind the static facade `LxSDK`: the start and the ad calls the game makes.
///
/// The facade forwards to the one bound implementation (`LxSDK::Bind`) and answers for itself while none is bound.
/// An implementation keeps the facade's promises: a second start does nothing; it reports the start of its
/// initialization once, through `LxSDK::ReportInitializationStarted`; every show ends in exactly one closing event
/// of its kind (`VideoSuccessEvent`, `VideoCancelEvent` or `VideoFailEvent` for a video, `InterstitialCloseEvent` or
/// `InterstitialFailEvent` for an interstitial), raised on the main thread, never inside the call that asked. Main
/// thread.
class ILxSDK {
public:
    virtual ~ILxSDK() = default;

    /// Create and start the SDK once; later calls do nothing.
    virtual void StartLxSDK() = 0;
    /// Return whether a rewarded video is ready for `placement`; with `withCrossPromotion` a house ad counts too.
    [[nodiscard]] virtual bool IsRewardedReady(const std::string& placement, bool withCrossPromotion) = 0;
    /// Show a rewarded video; the outcome arrives through the video events.
    virtual void ShowRewarded(const std::string& placement) = 0;
    /// Return whether an interstitial is ready for `placement`.
    [[nodiscard]] virtual bool IsInterstitialReady(const std::string& placement) = 0;
    /// Show an interstitial; the outcome arrives through the interstitial events (a fail one frame later when
    /// nothing can be shown).
    virtual void ShowInterstitial(const std::string& placement) = 0;
    /// Report a rewarded video that was asked for at `placement` and not ready.
    virtual void TrackNoRewardedVideo(const std::string& placement) = 0;
    /// Ask for the banner to be shown.
    virtual void ShowBanner() = 0;
    /// Ask for the banner to be hidden, as a user action.
    virtual void HideBanner() = 0;
};

}  // namespace Lx
