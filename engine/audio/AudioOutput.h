#pragma once

#include <cstdint>
#include <memory>

namespace Engine {

class AudioClip;

/// Where audible sound goes: the hook a window backend installs to play what audio sources play.
///
/// Audio sources keep their state (playing, time, the end of a clip) themselves, on the frame clock, whether an
/// output is installed or not; an output only hears about it. Each sound is a *voice*: a source's clip, or one of
/// its one-shots. The engine calls `StartVoice` once, `UpdateVoice` whenever the gain, pitch or pause state of a
/// voice changes, and `StopVoice` once when it ends (its clip ran out, it was stopped, or its source went away);
/// a looping voice loops in the output until stopped. Without an output (the default, and always headless) every
/// sound is silent. Calls come on the main thread, during a frame or from a source's `Play` and `Stop`; an SDL
/// implementation mixes on its audio thread and must copy or hold what it needs (the clip is shared).
class AudioOutput {
public:
    /// Identity of one voice; never 0 and never reused within a run.
    using VoiceId = std::uint64_t;

    /// How a voice sounds now.
    struct VoiceSettings {
        float gain = 1.0f;    ///< Factor on amplitude: volume, one-shot scale, mixer groups and listener, 0 when muted.
        float pitch = 1.0f;   ///< Playback speed factor (1: as recorded).
        bool loop = false;    ///< Start again at the end.
        bool paused = false;  ///< Hold the voice where it is.
    };

    virtual ~AudioOutput() = default;

    /// Start playing `clip` from `offsetSeconds` into it.
    virtual void StartVoice(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
                            double offsetSeconds) = 0;
    /// Apply new settings to a playing voice.
    virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
    /// End a voice; later calls for it are not made.
    virtual void StopVoice(VoiceId voice) = 0;

    /// Install `output` for this engine run (null: silence again). Voices already playing stay with the output
    /// that started them; the engine forgets the output when it shuts down. The engine must run
    /// (`std::logic_error` otherwise).
    static void Install(std::shared_ptr<AudioOutput> output);
    /// Return the installed output, or null.
    [[nodiscard]] static AudioOutput* Current();
};

}  // namespace Engine
