#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Connection.h"
#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/crosspromo/IAdUnitHost.h"

namespace Engine {
class GameObject;
class RenderTexture;
class VideoPlayer;
}  // namespace Engine

// The embedded square
// ===================
//
// A house ad inside the game's own screen: the engine's video player, added to a host object the caller names,
// plays the creative into the caller's render target, which a raw image shows. No native view and no native event
// is involved; the square itself takes an impression whenever a creative starts (which also moves the placement's
// queue on), plays the placement's next ready creative when a video ends, and runs the click targets when the caller
// reports a tap. With no next creative, or a creative the player cannot play, the square hides: the player is stopped
// and removed, the caller's callback runs (so it can take the square off screen), then `Hidden`. A hidden square is
// disposed and refuses every operation with the disposed error (`IAd::kDisposedMessage`, through
// `Exceptions::Throw`).
//
// The three switches keep their defaults in this program: the next creative follows the end of a video
// (`autoDisplayNextCreation`); with that off the video loops (`loopCreationInManualMode`) or the square hides at its
// end; the impression is taken at each creative start while `autoExecuteImpression` is on, and only by `Impress`
// while it is off.
//
// `Show` may be called on any thread and moves to the main thread; everything else is main thread. The square holds
// its host and player by `Ref` and stops calling the service once its controller is gone.

namespace Halvern::CrossPromo {

/// The embedded square's house ad: a video creative played into a render target on a host object.
class EmbeddedSquare final : public IAd, public std::enable_shared_from_this<EmbeddedSquare> {
public:
    /// The unit of the class, for the service's look-ups by class.
    static constexpr AdUnit kAdUnit = AdUnit::EmbeddedSquare;
    /// The error text of the plain `Show()`, which the square does not support.
    static constexpr const char* kShowNotSupportedMessage =
        "An embedded square is shown with Show(targetTexture, host, hideElementDisplayingAdHandler): give it a render "
        "target and a host object.";

    /// The caller's callback when the square hides, with the square.
    using HideHandler = std::function<void(EmbeddedSquare&)>;

    bool autoExecuteImpression = true;     ///< The impression is taken when a creative starts (not by `Impress`).
    bool autoDisplayNextCreation = true;   ///< The placement's next creative follows the end of a video.
    bool loopCreationInManualMode = true;  ///< Without the next creative: loop the video (else hide at its end).

    /// Make the square of a creative whose local file is `assetUrl`; `host` is called only while `controllerLife`
    /// is alive.
    EmbeddedSquare(DisplayedAdInfo info, std::string assetUrl, IAdUnitHost& host, ::Engine::LifeToken controllerLife);
    EmbeddedSquare(const EmbeddedSquare&) = delete;
    EmbeddedSquare& operator=(const EmbeddedSquare&) = delete;
    ~EmbeddedSquare() override;

    [[nodiscard]] ::Engine::Event<>& Shown() override { return shown; }
    [[nodiscard]] ::Engine::Event<>& Hidden() override { return hidden; }
    [[nodiscard]] ::Engine::Event<>& ShowFailed() override { return showFailed; }
    [[nodiscard]] ::Engine::Event<>& Clicked() override { return clicked; }

    /// Not supported: raises `NotSupportedError` (`kShowNotSupportedMessage`) through `Exceptions::Throw`.
    void Show() override;
    /// Play the creative into `targetTexture` on `host`, calling `hideElementDisplayingAdHandler` when the square
    /// hides. A disposed square raises the disposed error, then `ShowFailed` when that returns. A missing argument
    /// raises `ArgumentNullError` naming the first one missing ("hideElementDisplayingAdHandler", "host",
    /// "targetTexture") and changes nothing. Any thread: off the main thread the playing starts there later.
    void Show(std::shared_ptr<::Engine::RenderTexture> targetTexture, ::Engine::GameObject* host,
              HideHandler hideElementDisplayingAdHandler);
    /// Handle a tap: run the click targets (a tap while they still run is ignored), raise `Clicked` at once, then
    /// keep playing, hide or play the next creative as the "CrossPromo" node's `behaviourOnClick` says (the next
    /// creative when the node has no square settings). Errors are logged, never passed on.
    void Click() override;
    /// Stop and remove the player, run the caller's callback, forget the host and the render target, raise
    /// `Hidden` and drop its handlers. The square is disposed from then on.
    void Hide() override;
    /// The same as `Hide`.
    void Destroy() override { Hide(); }
    /// Take the impression, only while `autoExecuteImpression` is off (and the square is not disposed).
    void Impress() override;
    [[nodiscard]] bool IsDisposed() const override { return isDestroyed; }

    /// Play the placement's next ready creative in the same player and texture; hide when there is none. A disposed
    /// square raises the disposed error, then `ShowFailed` when that returns.
    void Next();
    /// The same as `Hide`: nothing left to play.
    void OnNoAdAvailable() { Hide(); }

    /// Return the local path of the creative playing (or to play).
    [[nodiscard]] const std::string& AssetUrl() const { return assetUrl; }
    /// Return what the square knows of its creative.
    [[nodiscard]] const DisplayedAdInfo& Info() const { return currentlyDisplayedAdInfo; }
    /// Return whether the click walk of the last accepted tap still runs (a tap meanwhile is ignored).
    [[nodiscard]] bool ClickRunning() const { return clickRunning; }
    /// Return the video player on the host, or null before the first show and once hidden.
    [[nodiscard]] ::Engine::VideoPlayer* Player() const;

private:
    void ShowInternal();
    void OnVideoEnded();
    void OnVideoFailed();
    void ApplyBehaviourOnClick();
    void ExecuteImpression();
    [[nodiscard]] bool RefuseDisposed() const;

    std::string assetUrl;
    bool isVideo = true;  // every creative of the square is a video
    DisplayedAdInfo currentlyDisplayedAdInfo;
    bool isDestroyed = false;
    ::Engine::Event<> shown;
    ::Engine::Event<> hidden;
    ::Engine::Event<> showFailed;
    ::Engine::Event<> clicked;

    ::Engine::Ref<::Engine::VideoPlayer> videoPlayer;
    ::Engine::Ref<::Engine::GameObject> hostObject;
    std::shared_ptr<::Engine::RenderTexture> renderTarget;
    HideHandler hideElementDisplayingAd;
    bool clickRunning = false;  // the click walk started by the last tap has not ended
    ::Engine::Connection videoEnded;
    ::Engine::Connection videoFailed;

    IAdUnitHost& service;
    ::Engine::LifeToken controllerLife;
    ::Engine::Lifetime lifetime;  // last: posted shows, player handlers and the click's end stop with the square
};

}  // namespace Halvern::CrossPromo
