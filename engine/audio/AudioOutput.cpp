/*
 * Keeps the installed output in the run's audio state; looking it up gives null when that state
 * does not exist.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/internal/AudioState.h"

namespace Engine {

void AudioOutput::Install(std::shared_ptr<AudioOutput> output)
{
    internal::Audio().output = std::move(output);
}

AudioOutput* AudioOutput::Current()
{
    auto* audio = internal::FindAudio();
    return audio != nullptr ? audio->output.get() : nullptr;
}

}  // namespace Engine
