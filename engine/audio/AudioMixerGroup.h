#pragma once

#include <memory>
#include <string>

namespace Engine {

class AudioMixer;

/// A channel strip of an `AudioMixer` that audio sources send their sound to; groups nest under the mixer's
/// "Master" group, and each adds its attenuation to what passes through it.
///
/// Made by `AudioMixer::AddGroup` (or `AudioMixer::masterGroup`), shared through `std::shared_ptr`; a group keeps
/// its mixer only weakly, so a group whose mixer is gone passes sound unchanged. Main thread.
class AudioMixerGroup {
public:
    /// Return the group's name.
    [[nodiscard]] const std::string& name() const { return groupName; }
    /// Return the path from the master group ("Master/Effects").
    [[nodiscard]] std::string path() const;
    /// Return the mixer, or null once it is gone.
    [[nodiscard]] std::shared_ptr<AudioMixer> audioMixer() const { return mixer.lock(); }
    /// Return the group this one sends to, or null for the master group (or once it is gone).
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> parent() const { return parentGroup.lock(); }
    /// Return the group's own attenuation in decibels: the exposed volume parameter bound to it, else 0.
    [[nodiscard]] float volumeDb() const;
    /// Return the factor on amplitude of this group and every group above it (0 at -80 dB or below, as the
    /// original's faders bottom out there).
    [[nodiscard]] float linearGain() const;

private:
    friend class AudioMixer;
    struct Key {
        explicit Key() = default;
    };

public:
    /// Use `AudioMixer::AddGroup`.
    AudioMixerGroup(Key, std::string name, std::weak_ptr<AudioMixer> mixer, std::weak_ptr<AudioMixerGroup> parent);

private:
    std::string groupName;
    std::weak_ptr<AudioMixer> mixer;
    std::weak_ptr<AudioMixerGroup> parentGroup;
};

}  // namespace Engine
