/*
 * Plays promoted videos into a render target and keeps them coming until nothing is left to play.
 * Show stores its arguments and reaches ShowInternal on the main thread, which sets up one
 * VideoPlayer, connects its end and failure events and takes the impression. The end of a video or
 * a tap then leads to Next, which swaps in another creative and runs ShowInternal again, or to
 * Hide, which is final. Calls into the service depend on controllerLife, and work that may run
 * later is bound to the square's own lifetime.
 */
#include "monetization/crosspromo/EmbeddedSquare.h"

#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "engine/world/RenderTexture.h"
#include "framework/core/Core.h"
#include "framework/core/ErrorText.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/threading/ThreadUtility.h"
#include "monetization/crosspromo/configuration/CrossPromoConfigNode.h"

namespace Halvern::CrossPromo {

namespace {

constexpr const char* kClickError = "[CP] Exception during click.\n{0}";

// The "CrossPromo" node as the configuration holds it now; null without a configuration.
std::shared_ptr<CrossPromoConfigNode> FreshNode()
{
    // Looked up again on each call, so a click follows the configuration in force at that moment.
    // The local pointer keeps that configuration alive during the look-up.
    const std::shared_ptr<Config::Config> config = Core::Config();
    return config ? config->GetDeserializedPropertyTree<CrossPromoConfigNode>(CrossPromoConfigNode::kKey) : nullptr;
}

}  // namespace

EmbeddedSquare::EmbeddedSquare(DisplayedAdInfo info, std::string assetUrl, IAdUnitHost& host,
                               ::Engine::LifeToken controllerLife)
    : assetUrl(std::move(assetUrl)),
      currentlyDisplayedAdInfo(std::move(info)),
      service(host),
      controllerLife(std::move(controllerLife))
{
}

EmbeddedSquare::~EmbeddedSquare()
{
    // The player belongs to the host object and can outlast the square, while its handlers hold a
    // bare this.
    videoEnded.Disconnect();
    videoFailed.Disconnect();
}

::Engine::VideoPlayer* EmbeddedSquare::Player() const
{
    return videoPlayer.Get();
}

bool EmbeddedSquare::RefuseDisposed() const
{
    // Exceptions::Throw may return instead of throwing, so a true result tells the caller to leave
    // without touching anything else.
    if (!isDestroyed) return false;
    Exceptions::Throw(InvalidOperationError(kDisposedMessage));
    return true;
}

void EmbeddedSquare::Show()
{
    Exceptions::Throw(NotSupportedError(kShowNotSupportedMessage));
}

void EmbeddedSquare::Show(std::shared_ptr<::Engine::RenderTexture> targetTexture, ::Engine::GameObject* host,
                          HideHandler hideElementDisplayingAdHandler)
{
    if (RefuseDisposed()) {
        showFailed.Raise();
        return;
    }
    if (!hideElementDisplayingAdHandler) throw ArgumentNullError("hideElementDisplayingAdHandler");
    if (host == nullptr) throw ArgumentNullError("host");
    if (!targetTexture) throw ArgumentNullError("targetTexture");

    renderTarget = std::move(targetTexture);
    hideElementDisplayingAd = std::move(hideElementDisplayingAdHandler);
    hostObject = *host;
    if (Utility::ThreadUtility::IsMainThread()) {
        ShowInternal();
        return;
    }
    // The square dies on the main thread, so the guard is checked where it is safe to call in.
    Utility::ThreadUtility::ExecuteOnMainThread(lifetime.Guard([this] {
        // The guard covers only a square that is gone. One hidden between the post and this call
        // still exists, and must not start a player again.
        if (!isDestroyed) ShowInternal();
    }));
}

void EmbeddedSquare::ShowInternal()
{
    ::Engine::GameObject* host = hostObject.Get();
    if (host == nullptr) return;  // the caller's object ended before the square could play on it
    ::Engine::VideoPlayer* player = videoPlayer.Get();
    // The player of an earlier creative is reused, so Next does not pile up components on the
    // host.
    if (player == nullptr) {
        player = &host->AddComponent<::Engine::VideoPlayer>();
        videoPlayer = *player;
    }
    player->source = ::Engine::VideoSource::Url;
    player->renderMode = ::Engine::VideoRenderMode::RenderTexture;
    player->targetTexture = renderTarget;
    player->audioOutputMode = ::Engine::VideoAudioOutputMode::None;
    player->playOnAwake = true;  // the source starts it: the square issues no play of its own

    // A tap can bring in the next creative while the old video still plays, with its end handler
    // connected. Without this disconnect one end would be handled twice and skip a creative.
    videoEnded.Disconnect();
    videoEnded = player->loopPointReached.Connect(lifetime, [this](::Engine::VideoPlayer&) { OnVideoEnded(); });
    // Unlike the end handler, this one stays connected from one creative to the next, so it is
    // connected only when missing.
    if (!videoFailed.IsConnected()) {
        videoFailed = player->errorReceived.Connect(
            lifetime, [this](::Engine::VideoPlayer&, const std::string&) { OnVideoFailed(); });
    }
    // With both switches on this is false, so the video ends and OnVideoEnded fetches the next
    // creative. With only looping on it is true, and with both off the video ends and the square
    // hides.
    player->isLooping = !autoDisplayNextCreation && loopCreationInManualMode;
    // Set after the handlers and the looping flag, so that the player is fully prepared when the
    // source starts it.
    player->SetUrl(assetUrl);

    shown.Raise();
    HALVERN_LOG.Info("[CP] Show embedded square with promoted app id " + currentlyDisplayedAdInfo.promotedAppId + ".");
    if (autoExecuteImpression) ExecuteImpression();
}

void EmbeddedSquare::ExecuteImpression()
{
    // The service is held as a plain reference, so the token has to be asked before each use.
    if (controllerLife.IsAlive()) service.ExecuteImpression(kAdUnit, currentlyDisplayedAdInfo);
}

void EmbeddedSquare::OnVideoEnded()
{
    const std::shared_ptr<EmbeddedSquare> keep = weak_from_this().lock();  // the caller may let go of us in here
    // In looping mode neither branch below applies: the player repeats by itself and its later
    // loop points are no longer heard here.
    videoEnded.Disconnect();
    if (autoDisplayNextCreation) {
        Next();
    } else if (!loopCreationInManualMode) {
        Hide();
    }
}

void EmbeddedSquare::OnVideoFailed()
{
    // A creative that cannot play would leave a dead square on screen for the rest of the run.
    if (!isDestroyed) Hide();
}

void EmbeddedSquare::Next()
{
    if (RefuseDisposed()) {
        showFailed.Raise();
        return;
    }
    // The request itself does not move the placement's queue, an impression does. The one
    // ShowInternal took for the current creative is what lets a different creative come back here.
    const std::shared_ptr<EmbeddedSquare> next = controllerLife.IsAlive()
                                                     ? std::dynamic_pointer_cast<EmbeddedSquare>(service.GetAd(
                                                           kAdUnit, currentlyDisplayedAdInfo.placementIdentifier))
                                                     : nullptr;
    // Null stands for three cases: the controller is gone, no creative is ready, or the ad
    // returned is not an embedded square.
    if (!next) {
        Hide();
        return;
    }
    // Only the creative moves over; the fetched square is dropped unshown.
    assetUrl = next->assetUrl;
    isVideo = next->isVideo;
    currentlyDisplayedAdInfo = next->currentlyDisplayedAdInfo;
    ShowInternal();
}

void EmbeddedSquare::Click()
{
    if (RefuseDisposed()) return;
    if (clickRunning) return;
    // A Clicked handler or the Hide below may release the last outside holder while this method
    // still runs.
    const std::shared_ptr<EmbeddedSquare> keep = weak_from_this().lock();
    try {
        if (controllerLife.IsAlive()) {
            // Set before the call, so that a walk ending at once clears the flag afterwards and
            // does not leave it set for good.
            clickRunning = true;
            service.ExecuteClickAsync(kAdUnit, currentlyDisplayedAdInfo)
                .ContinueWith(lifetime.Guard([this](const Tasks::Task<void>&) { clickRunning = false; }));
        }
        // Reached with the controller gone as well: the click targets are then left out, but the
        // tap still counts for the listeners and the configured behaviour.
        clicked.Raise();
        ApplyBehaviourOnClick();
    } catch (...) {
        HALVERN_LOG.ErrorFormat(kClickError, FullErrorText(std::current_exception()));
    }
}

void EmbeddedSquare::ApplyBehaviourOnClick()
{
    const std::shared_ptr<CrossPromoConfigNode> node = FreshNode();
    if (!node || !node->embeddedSquareConfiguration) {
        Next();
        return;
    }
    switch (node->embeddedSquareConfiguration->behaviourOnClick) {
        case EmbeddedSquareBehaviourOnClick::DoNothing:
            return;
        case EmbeddedSquareBehaviourOnClick::Hide:
            Hide();
            return;
        case EmbeddedSquareBehaviourOnClick::ShowNextVideo:
            Next();
            return;
    }
    // Reached when the configured value matches no enumerator. Click catches and logs the error,
    // and the current video plays on.
    throw ArgumentOutOfRangeError("behaviourOnClick", "Specified argument was out of the range of valid values.");
}

void EmbeddedSquare::Hide()
{
    if (RefuseDisposed()) return;
    const std::shared_ptr<EmbeddedSquare> keep = weak_from_this().lock();  // the callback may drop the last holder
    // Set before any outside code runs, so a callback or handler that calls Hide or Next on this
    // square is refused instead of entering the teardown twice.
    isDestroyed = true;
    // Both handlers go before the player is stopped, so nothing it raises while stopping comes
    // back into the square.
    videoEnded.Disconnect();
    videoFailed.Disconnect();
    if (::Engine::VideoPlayer* player = videoPlayer.Get()) {
        player->Stop();
        ::Engine::Destroy(*player);
    }
    videoPlayer = {};
    // Runs while the render target is still held, so the caller can take its image off screen
    // before the square lets go of the texture.
    if (hideElementDisplayingAd) hideElementDisplayingAd(*this);
    hostObject = {};
    renderTarget.reset();
    hidden.Raise();
    hidden.Clear();
    // Released only after the call has returned, together with whatever the callback captured.
    hideElementDisplayingAd = nullptr;
}

void EmbeddedSquare::Impress()
{
    if (!isDestroyed && !autoExecuteImpression) ExecuteImpression();
}

}  // namespace Halvern::CrossPromo
