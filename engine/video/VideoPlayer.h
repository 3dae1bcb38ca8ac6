#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Color32.h"
#include "engine/video/VideoAudioOutputMode.h"
#include "engine/video/VideoRenderMode.h"
#include "engine/video/VideoSource.h"
#include "engine/world/RenderTexture.h"

namespace Engine {

/// Plays a video from a file into a render texture: a stand-in without a decoder.
///
/// Two kinds of file play. A video container (an MP4 file, "ftyp" at byte 4, or a WebM or Matroska file, which
/// starts with the EBML magic 1A 45 DF A3) plays for `containerSeconds` of real time at `kDefaultFrameRate`, its
/// frames a placeholder: one colour taken from the file's first bytes, so that two creatives look apart. A header
/// file of ours is text, one "key=value" per line: "duration=<seconds>" (required, above 0), "fps=<frames per
/// second>" (optional, 30 by default) and "color=<r,g,b>" (optional, 0..255 each, black by default); blank lines and
/// unknown keys are skipped. While the video plays, every new frame fills `targetTexture` with its colour.
/// Addresses: a plain file path or a "file://" address is played; "http://" and "https://" addresses, any other
/// scheme, a missing, unreadable or empty file, any other file and a malformed header raise `errorReceived` (and log
/// the error once): the stand-in has no network.
///
/// Preparing takes a frame, as the original's asynchronous preparation does: `Prepare` (or `Play` on an unprepared
/// player) reads the file during the next frame's input step, then raises `prepareCompleted` (or
/// `errorReceived`); a player asked to play then shows frame 0 and raises `started`. Video time runs on real time
/// (the frame's unscaled time, times `playbackSpeed`), independent of `Time::timeScale`. At the end of the video
/// `loopPointReached` is raised; a looping player goes on from the start, another one stops on its last frame
/// (`isPlaying` false, still prepared; `Play` starts it over). With `playOnAwake` the player plays by itself when
/// it becomes enabled with a source, and when it is given a new address while enabled.
///
/// The host object's activity holds the video, the player's own `enabled` flag stops it. While the object is
/// inactive the player still reads its file and shows frame 0 (so a texture shown elsewhere is filled), but its
/// time stands, no end is raised, and it goes on where it stood once the object is active again. Disabling the
/// player stops it. Main thread.
class VideoPlayer final : public Behaviour {
public:
    static constexpr double kDefaultFrameRate = 30.0;  ///< Frames per second of a container or a header without "fps".
    static constexpr double kDefaultContainerSeconds = 6.0;  ///< Default of `containerSeconds`.

    VideoSource source = VideoSource::Url;                                ///< Where the video comes from.
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;          ///< Where frames go.
    std::shared_ptr<RenderTexture> targetTexture;                         ///< Frames go here; null: nowhere.
    bool isLooping = false;                                               ///< Start again at the end.
    bool playOnAwake = true;                                              ///< Play by itself once it has a source.
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;  ///< Where the sound would go.
    float playbackSpeed = 1.0f;  ///< Factor on the video's time; 0 or less holds.
    /// Real seconds a container file plays, there being no decoder to read its length; read when the file is, and
    /// above 0 (any other value makes the file an error).
    double containerSeconds = kDefaultContainerSeconds;

    Event<VideoPlayer&> prepareCompleted;  ///< Raised when the video has been read and can play.
    Event<VideoPlayer&> started;           ///< Raised when playing starts from the beginning (frame 0 shown).
    Event<VideoPlayer&> loopPointReached;  ///< Raised each time the end of the video is reached.
    Event<VideoPlayer&, const std::string&> errorReceived;  ///< Raised with the message when the video cannot play.

    /// Return the address of the video.
    [[nodiscard]] const std::string& url() const { return address; }
    /// Set the address; this stops the player and forgets the prepared video. With `playOnAwake` on an enabled
    /// player, a non-empty address starts playing by itself.
    void SetUrl(std::string value);

    /// Read the video during the next frame the player is enabled in, then raise `prepareCompleted` or
    /// `errorReceived`. Nothing when it is prepared or being prepared.
    void Prepare();
    /// Play: resume after `Pause`, start over after the end, or prepare first. A warning when the player is
    /// disabled; on an inactive object it plays once the object is active.
    void Play();
    /// Hold the video on its frame; `Play` goes on.
    void Pause();
    /// Stop and forget the prepared video: time 0, no frame.
    void Stop();

    /// Return whether it plays (true from `Play` on, while it prepares too).
    [[nodiscard]] bool isPlaying() const { return playRequested && !paused; }
    /// Return whether it is paused.
    [[nodiscard]] bool isPaused() const { return paused; }
    /// Return whether the video has been read and can play at once.
    [[nodiscard]] bool isPrepared() const { return prepared; }
    /// Return the index of the frame shown, or -1 before the first.
    [[nodiscard]] std::int64_t frame() const { return shownFrame; }
    /// Return the number of frames of the prepared video (0 before).
    [[nodiscard]] std::uint64_t frameCount() const { return frames; }
    /// Return the frames per second of the prepared video (0 before).
    [[nodiscard]] float frameRate() const { return static_cast<float>(prepared ? fps : 0.0); }
    /// Return the seconds into the video.
    [[nodiscard]] double time() const { return seconds; }
    /// Return the length of the prepared video in seconds (0 before).
    [[nodiscard]] double length() const { return prepared ? duration : 0.0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct VideoPlayerStepper;

    void Step(double realSeconds);
    void Track();
    [[nodiscard]] bool Load();
    void Fail(const std::string& message);
    void ShowFrame(std::int64_t index);

    std::string address;
    bool prepareRequested = false;
    bool playRequested = false;
    bool paused = false;
    bool prepared = false;
    bool startPending = false;  // show frame 0 and raise `started` on the next step
    double duration = 0.0;
    double fps = 0.0;
    Color32 fill{0, 0, 0, 255};
    std::uint64_t frames = 0;
    double seconds = 0.0;
    std::int64_t shownFrame = -1;
};

}  // namespace Engine
