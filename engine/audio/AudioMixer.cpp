/*
 * Resolves group paths and gains by walking up the parent links, and keeps the exposed parameters
 * that supply each group's decibels. The mixer owns its groups, while groups point back to the
 * mixer and their parents weakly, so no ownership cycle forms. A gain query goes from the group to
 * its mixer, which searches the parameters for one bound to that group.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixerGroup::AudioMixerGroup(Key, std::string name, std::weak_ptr<AudioMixer> owner,
                                 std::weak_ptr<AudioMixerGroup> parent)
    : groupName(std::move(name)), mixer(std::move(owner)), parentGroup(std::move(parent))
{
}

std::string AudioMixerGroup::path() const
{
    std::string result = groupName;
    for (auto above = parent(); above; above = above->parent())
        result = above->groupName + "/" + result;
    return result;
}

float AudioMixerGroup::volumeDb() const
{
    auto owner = mixer.lock();
    if (!owner) return 0.0f;
    return owner->VolumeOf(*this).value_or(0.0f);
}

// Decibels add up along the chain, so the factors multiply: two nested groups at -20 dB each give
// 0.1 * 0.1 = 0.01.
float AudioMixerGroup::linearGain() const
{
    float gain = 1.0f;
    std::shared_ptr<const AudioMixerGroup> held;  // keeps each parent alive while it is read
    for (const AudioMixerGroup* group = this; group != nullptr; group = held.get()) {
        const float db = group->volumeDb();
        // One silent group mutes the whole chain. Without this cut, -80 dB would still let a
        // factor of 0.0001 through.
        if (db <= AudioMixer::kSilenceDb) return 0.0f;
        gain *= std::pow(10.0f, db / 20.0f);
        // The next parent is fetched before the old one is released, so the group being read stays
        // alive until the step is done.
        held = group->parent();
    }
    return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name)
{
    auto mixer = std::make_shared<AudioMixer>(Key());
    mixer->name = std::move(name);
    // The master must be the first entry, because other methods take the front of the list as the
    // master and rely on the list not being empty.
    mixer->groups.push_back(
        std::make_shared<AudioMixerGroup>(AudioMixerGroup::Key(), "Master", mixer, std::weak_ptr<AudioMixerGroup>()));
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::OwnGroupOrMaster(const std::shared_ptr<AudioMixerGroup>& group) const
{
    // A group of another mixer falls back to the master, which keeps every parent chain inside
    // this mixer.
    if (group && std::find(groups.begin(), groups.end(), group) != groups.end()) return group;
    return groups.front();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parent)
{
    auto group = std::make_shared<AudioMixerGroup>(AudioMixerGroup::Key(), std::move(groupName), weak_from_this(),
                                                   OwnGroupOrMaster(parent));
    groups.push_back(group);
    return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const
{
    std::vector<std::shared_ptr<AudioMixerGroup>> found;
    for (const auto& group : groups) {
        // The text may match anywhere in the path, so "Effects" finds "Master/Effects" and also
        // its child "Master/Effects/Steps".
        if (group->path().find(subPath) != std::string::npos) found.push_back(group);
    }
    return found;
}

void AudioMixer::ExposeParameter(std::string parameter, float defaultValue)
{
    // Replacing the whole entry also discards a value set earlier and a binding to a group.
    parameters[std::move(parameter)] = Parameter{defaultValue, std::nullopt, {}, false};
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group, float defaultDb)
{
    parameters[std::move(parameter)] = Parameter{defaultDb, std::nullopt, OwnGroupOrMaster(group), true};
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    auto found = parameters.find(parameter);
    if (found == parameters.end()) return false;
    found->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    auto found = parameters.find(parameter);
    if (found == parameters.end()) return false;
    value = found->second.value.value_or(found->second.defaultValue);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter)
{
    auto found = parameters.find(parameter);
    if (found == parameters.end()) return false;
    found->second.value.reset();
    return true;
}

std::optional<float> AudioMixer::VolumeOf(const AudioMixerGroup& group) const
{
    // The map is ordered by name, so when two parameters are bound to one group, the
    // alphabetically first one decides its volume.
    for (const auto& [parameterName, parameter] : parameters) {
        if (parameter.isVolume && parameter.group.lock().get() == &group) {
            return parameter.value.value_or(parameter.defaultValue);
        }
    }
    return std::nullopt;
}

}  // namespace Engine
