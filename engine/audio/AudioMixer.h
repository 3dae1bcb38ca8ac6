#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"

namespace Engine {

/// A mixer asset: a tree of groups under "Master", and exposed float parameters that game code sets by name.
///
/// Only exposed parameters can be read or set: `SetFloat`, `GetFloat` and `ClearFloat` return false for any other
/// name, as the original does. A parameter exposed with `ExposeVolume` is the attenuation of one group in decibels
/// ("masterVolume" on the master group is the usual one): it scales every source routed through that group, and
/// -80 dB is silence. `ClearFloat` returns a parameter to its default. Made by `Create`, shared through
/// `std::shared_ptr`; main thread.
class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float kSilenceDb = -80.0f;  ///< Attenuation at which a group is silent.

    std::string name;  ///< Asset name.

    /// Return a new mixer named `name` with its "Master" group.
    [[nodiscard]] static std::shared_ptr<AudioMixer> Create(std::string name);

    /// Return the master group.
    [[nodiscard]] std::shared_ptr<AudioMixerGroup> masterGroup() const { return groups.front(); }
    /// Add a group named `groupName` under `parent` (the master group when null or from another mixer).
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent = nullptr);
    /// Return the groups whose path contains `subPath` ("Master" matches all), in the order they were added.
    [[nodiscard]] std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    /// Expose a plain parameter with its default value; exposing a name again replaces it.
    void ExposeParameter(std::string parameter, float defaultValue);
    /// Expose `parameter` as the attenuation in decibels of `group` (the master group when null or from another
    /// mixer), with its default; exposing a name again replaces it.
    void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group, float defaultDb = 0.0f);

    /// Set an exposed parameter; return false (changing nothing) for a name that is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    /// Read an exposed parameter into `value`; return false (leaving `value` alone) for a name that is not exposed.
    bool GetFloat(std::string_view parameter, float& value) const;
    /// Return an exposed parameter to its default; return false for a name that is not exposed.
    bool ClearFloat(std::string_view parameter);

private:
    struct Key {
        explicit Key() = default;
    };

public:
    /// Use `Create`.
    explicit AudioMixer(Key) {}

private:
    friend class AudioMixerGroup;

    struct Parameter {
        float defaultValue = 0.0f;
        std::optional<float> value;            // none: the default
        std::weak_ptr<AudioMixerGroup> group;  // set for a group's volume
        bool isVolume = false;
    };

    [[nodiscard]] std::shared_ptr<AudioMixerGroup> OwnGroupOrMaster(
        const std::shared_ptr<AudioMixerGroup>& group) const;
    [[nodiscard]] std::optional<float> VolumeOf(const AudioMixerGroup& group) const;

    std::vector<std::shared_ptr<AudioMixerGroup>> groups;  // the master first
    std::map<std::string, Parameter, std::less<>> parameters;
};

}  // namespace Engine
