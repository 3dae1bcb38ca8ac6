#pragma once

namespace Engine {

/// Where a video player sends the sound of its video. The stand-in's videos have no sound, so every mode is silent;
/// the mode is kept for the game to set and tests to read.
enum class VideoAudioOutputMode {
    None,         ///< No sound.
    AudioSource,  ///< Through an audio source.
    Direct,       ///< Straight to the output.
};

}  // namespace Engine
