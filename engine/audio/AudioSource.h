#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioOutput.h"

namespace Engine {

/// Plays clips on its object: one clip at a time with `Play`, and any number of overlapping one-shots.
///
/// Sound runs on real time as in the original, independent of `Time::timeScale`: the stand-in advances each
/// source by the frame's unscaled time at the start of the next frame, so under the test engine's virtual clock a
/// clip of L seconds played at pitch p ends once L / |p| seconds of frames have passed (a pitch of 0 holds it).
/// `isPlaying` is true while the clip or any one-shot still sounds, and stays true while paused by the listener.
/// Playing needs the source enabled on an active object; disabling it stops everything, and with `playOnAwake` it
/// plays its clip whenever it becomes enabled. What is heard goes to the installed `AudioOutput` (none: silence,
/// with the same state). Main thread.
class AudioSource final : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;   ///< The clip `Play` plays; shared with other sources.
    float volume = 1.0f;               ///< Factor on amplitude, 0..1 (values outside are clamped when heard).
    float pitch = 1.0f;                ///< Playback speed factor (its size: a negative pitch lasts as long).
    bool loop = false;                 ///< Start the clip again at its end (one-shots never loop).
    bool mute = false;                 ///< Silence the source; it keeps playing.
    bool playOnAwake = true;           ///< Play `clip` whenever the source becomes enabled.
    bool ignoreListenerPause = false;  ///< Keep playing while `AudioListener::pause` is set.
    float spatialBlend = 0.0f;         ///< 0 flat, 1 placed in the scene (kept, not applied).
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  ///< Group the sound goes through; null: straight out.

    /// Play `clip` from its start (a playing or paused clip starts over; one-shots go on). Nothing for no clip;
    /// a warning when the source is disabled or its object inactive.
    void Play();
    /// Play `oneShot` once over whatever plays, at `volume` times `volumeScale`. An error for a null clip; a
    /// warning when the source is disabled or its object inactive.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    /// Stop the clip and every one-shot; the time returns to 0.
    void Stop();
    /// Hold the clip and the one-shots where they are.
    void Pause();
    /// Go on after `Pause`.
    void UnPause();

    /// Return whether the clip or a one-shot sounds (paused by `Pause`: false; by the listener: true).
    [[nodiscard]] bool isPlaying() const;
    /// Return the seconds into the clip (0 when it is not playing).
    [[nodiscard]] double time() const { return clipPlaying ? main.seconds : 0.0; }
    /// Move within the playing clip (clamped to its length); nothing when the clip is not playing.
    void SetTime(double seconds);
    /// Return the gain heard now: volume, mute, the mixer groups and the listener's volume together.
    [[nodiscard]] float EffectiveGain() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AudioSourceStepper;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float scale = 1.0f;
        double seconds = 0.0;  // into the clip
        AudioOutput::VoiceId id = 0;
        std::shared_ptr<AudioOutput> output;  // the output that started it; null: silent
        AudioOutput::VoiceSettings sent;
    };

    [[nodiscard]] bool CanPlay(const char* operation) const;
    [[nodiscard]] AudioOutput::VoiceSettings SettingsOf(const Voice& voice, bool isMain) const;
    void StartVoice(Voice& voice, bool isMain);
    static void EndVoice(Voice& voice);
    void Advance(double realSeconds);
    void SyncVoices();
    [[nodiscard]] bool HeldByListener() const;

    bool clipPlaying = false;
    bool paused = false;
    Voice main;  // the clip's voice while `clipPlaying`
    std::vector<Voice> oneShots;
};

}  // namespace Engine
