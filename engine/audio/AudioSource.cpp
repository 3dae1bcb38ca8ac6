/*
 * Plays one main clip and a number of overlapping one-shots, and keeps their time on the frame
 * clock. Starting a voice registers the source, gives the voice an id and tells the output; each
 * frame then advances the times, ends voices that ran out and sends changed settings. Each voice
 * remembers the output that started it and the settings last sent, so updates go to the right
 * place and only when something differs. Pausing, by the source or the listener, holds the time
 * without ending voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/internal/AudioState.h"

namespace Engine {

namespace {

// Adding a source twice must do nothing, since each entry in the list is advanced once per frame
// and a duplicate would run at double speed.
void AddSource(internal::AudioState& audio, AudioSource& source)
{
    for (const Ref<AudioSource>& entry : audio.sources) {
        if (entry.Get() == &source) return;
    }
    audio.sources.emplace_back(source);
}

float Clamp01(float value)
{
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN reads as silence
}

}  // namespace

bool AudioSource::CanPlay(const char* operation) const
{
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string(operation) + ": can not play a disabled audio source", this);
    return false;
}

bool AudioSource::HeldByListener() const
{
    return AudioListener::pause() && !ignoreListenerPause;
}

float AudioSource::EffectiveGain() const
{
    if (mute) return 0.0f;
    float gain = Clamp01(volume) * AudioListener::volume();
    if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->linearGain();
    return gain;
}

AudioOutput::VoiceSettings AudioSource::SettingsOf(const Voice& voice, bool isMain) const
{
    AudioOutput::VoiceSettings settings;
    // A negative scale becomes silence, but there is no upper limit, so a one-shot can be louder
    // than the source's own volume.
    settings.gain = EffectiveGain() * std::max(0.0f, voice.scale);
    settings.pitch = pitch;
    settings.loop = isMain && loop;
    settings.paused = paused || HeldByListener();
    return settings;
}

void AudioSource::StartVoice(Voice& voice, bool isMain)
{
    internal::AudioState& audio = internal::Audio();
    AddSource(audio, *this);
    voice.id = ++audio.lastVoice;
    // The voice shares ownership of its output, so installing another one later does not cut this
    // voice off from its updates and its stop call.
    voice.output = audio.output;
    voice.sent = SettingsOf(voice, isMain);
    if (voice.output) voice.output->StartVoice(voice.id, voice.clip, voice.sent, voice.seconds);
}

void AudioSource::EndVoice(Voice& voice)
{
    if (voice.output) voice.output->StopVoice(voice.id);
    voice.output.reset();
    // An empty clip marks the voice as ended; Advance removes one-shots by this sign.
    voice.clip.reset();
}

void AudioSource::Play()
{
    if (!clip || !CanPlay("AudioSource.Play")) return;
    // The old voice must end before it is overwritten, or its output would never be told to stop
    // it.
    if (clipPlaying) EndVoice(main);
    main = Voice{clip, 1.0f, 0.0, 0, nullptr, {}};
    clipPlaying = true;
    paused = false;
    StartVoice(main, true);
    SyncVoices();  // one-shots held by Pause go on with the new clip
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale)
{
    if (!oneShot) {
        Debug::LogError("PlayOneShot was called with a null AudioClip.", this);
        return;
    }
    if (!CanPlay("AudioSource.PlayOneShot")) return;
    // The pause flag is left alone, so a one-shot started on a paused source waits until UnPause
    // or Play.
    Voice& voice = oneShots.emplace_back(Voice{oneShot, volumeScale, 0.0, 0, nullptr, {}});
    StartVoice(voice, false);
}

void AudioSource::Stop()
{
    if (clipPlaying) EndVoice(main);
    clipPlaying = false;
    main.seconds = 0.0;
    for (Voice& voice : oneShots)
        EndVoice(voice);
    oneShots.clear();
    paused = false;
}

void AudioSource::Pause()
{
    paused = true;
    SyncVoices();
}

void AudioSource::UnPause()
{
    paused = false;
    SyncVoices();
}

bool AudioSource::isPlaying() const
{
    // Only the source's own pause counts here; a source held by the listener still reports that it
    // is playing.
    return (clipPlaying || !oneShots.empty()) && !paused;
}

void AudioSource::SetTime(double seconds)
{
    if (!clipPlaying) return;
    // Not-a-number goes to the start, and other values are held within the clip: for a 3 second
    // clip, 5 becomes 3 and -1 becomes 0.
    const double at = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, main.clip->length());
    // Outputs cannot seek: the voice starts again at the new place.
    auto playing = main.clip;
    // Ending the voice clears its clip, which is why the clip was copied out first and is put back
    // before the restart.
    EndVoice(main);
    main.clip = std::move(playing);
    main.seconds = at;
    StartVoice(main, true);
}

void AudioSource::SyncVoices()
{
    const auto sync = [this](Voice& voice, bool isMain) {
        const AudioOutput::VoiceSettings now = SettingsOf(voice, isMain);
        if (now.gain == voice.sent.gain && now.pitch == voice.sent.pitch && now.loop == voice.sent.loop &&
            now.paused == voice.sent.paused) {
            return;
        }
        voice.sent = now;
        if (voice.output) voice.output->UpdateVoice(voice.id, now);
    };
    if (clipPlaying) sync(main, true);
    for (Voice& voice : oneShots)
        sync(voice, false);
}

void AudioSource::Advance(double realSeconds)
{
    if (paused || HeldByListener() || !(realSeconds > 0.0)) return;
    // A negative pitch also moves time forward: at pitch -2, half a second of real time advances
    // the clip by 1 second.
    const double moved = realSeconds * std::fabs(static_cast<double>(pitch));
    if (clipPlaying) {
        const double length = main.clip->length();
        main.seconds += moved;
        if (main.seconds >= length) {
            if (loop && length > 0.0) {
                // The overshoot carries into the next round: 1.9 + 0.3 seconds in a 2 second clip
                // continues at 0.2. The output loops by itself, so the voice is not restarted.
                main.seconds = std::fmod(main.seconds, length);
            } else {
                EndVoice(main);
                clipPlaying = false;
                main.seconds = 0.0;
            }
        }
    }
    for (Voice& voice : oneShots) {
        voice.seconds += moved;
        if (voice.seconds >= voice.clip->length()) EndVoice(voice);
    }
    // Ended one-shots are removed after the loop, because erasing inside it would invalidate the
    // iteration.
    std::erase_if(oneShots, [](const Voice& voice) { return !voice.clip; });
}

void AudioSource::OnEnable()
{
    AddSource(internal::Audio(), *this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable()
{
    // Stopping first lets the outputs hear the end of each voice before the source leaves the
    // list. Entries whose source is gone are dropped in the same pass.
    Stop();
    if (auto* audio = internal::FindAudio()) {
        std::erase_if(audio->sources,
                      [this](const Ref<AudioSource>& entry) { return entry.Get() == nullptr || entry.Get() == this; });
    }
}

/// Advances every enabled source once per frame; a friend, so the per-frame work stays private.
struct AudioSourceStepper {
    static void Step(AudioSource& source, double realSeconds)
    {
        // Advancing comes first, so a voice that ends in this frame is stopped without getting a
        // needless update.
        source.Advance(realSeconds);
        source.SyncVoices();  // volume, mute, mixer or listener changes reach the output
    }
};

namespace internal {

void StepAudioSources(AudioState& audio, double realSeconds)
{
    const std::vector<Ref<AudioSource>> sources = audio.sources;  // game code may change the list meanwhile
    for (const Ref<AudioSource>& entry : sources) {
        AudioSource* source = entry.Get();
        if (source != nullptr && source->isActiveAndEnabled()) AudioSourceStepper::Step(*source, realSeconds);
    }
}

}  // namespace internal

}  // namespace Engine
