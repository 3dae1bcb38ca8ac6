/*
 * Builds the game's sound setup from a JSON list and attaches it to an object as a SoundManager.
 * AddSoundManager first gets the effects mixer group, then gives the manager that group, a source
 * taken from a shared template and the events read from the list. The mixer and the template are
 * registered by name, so later calls can find and reuse them. A record that cannot play is logged
 * and dropped while the others still load.
 */
#include "game/foundation/sound/SoundContent.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/PropertyTree.h"
#include "game/foundation/internal/JsonResource.h"

namespace Game {

namespace {

using internal::RecordText;

// Read one listed event; none (with the reason) when it cannot play.
std::optional<SoundManager::SoundEvent> ReadEvent(const Halvern::PropertyTree& record, std::string& why)
{
    const std::string typeName = RecordText(record, "soundEventType").value_or("");
    const auto type = SoundManager::SoundEventTypeNamed(typeName);
    if (!type) {
        why = "'" + typeName + "' is no sound event type";
        return std::nullopt;
    }
    const std::string clipPath = RecordText(record, "sound").value_or("");
    // Volume 1 stands when the record gives none.
    SoundManager::SoundEvent event{*type, Engine::AudioClip::Load(clipPath), 1};
    if (!event.sound) {
        why = "the clip '" + clipPath + "' of " + typeName + " does not load";
        return std::nullopt;
    }
    if (const auto volume = RecordText(record, "volume")) {
        const std::optional<float> value = Engine::NumberText::TryParseFloat(*volume);
        // Parsing alone is not enough: an infinite or NaN value would otherwise reach the event's
        // volume.
        if (!value || !std::isfinite(*value)) {
            why = "the volume of " + typeName + " is not a number";
            return std::nullopt;
        }
        event.volume = *value;
    }
    return event;
}

// The shipped mixer's effects group, making the mixer on the run's first use.
std::shared_ptr<Engine::AudioMixerGroup> EffectsGroup()
{
    if (const auto mixer = Engine::Resources::Load<Engine::AudioMixer>(SoundContent::kMixerName)) {
        // Matches are compared again by exact name. A mixer that lacks such a group falls through,
        // and a new mixer is then registered under the same name.
        for (const auto& group : mixer->FindMatchingGroups(SoundContent::kEffectsGroup)) {
            if (group->name() == SoundContent::kEffectsGroup) return group;
        }
    }
    // The registry keeps the mixer alive: its groups hold it only weakly.
    const auto mixer = Engine::AudioMixer::Create(SoundContent::kMixerName);
    auto effects = mixer->AddGroup(SoundContent::kEffectsGroup);
    // Exposing the master group's volume under SoundManager's own name for it lets that volume be
    // addressed by name on the mixer.
    mixer->ExposeVolume(std::string(SoundManager::kMasterVolume), mixer->masterGroup(),
                        SoundContent::kAuthoredMasterVolumeDb);
    Engine::Resources::Register<Engine::AudioMixer>(SoundContent::kMixerName, mixer);
    return effects;
}

Engine::AudioSource* TemplateSource(const std::shared_ptr<Engine::AudioMixerGroup>& effects)
{
    std::shared_ptr<Engine::Template> source = Engine::Template::Find(SoundContent::kTemplateName);
    if (!source) {
        // The builder captures the group by value, so its shared pointer lives as long as the
        // stored function. When the template is already registered, effects is not used.
        source = Engine::Template::Register(SoundContent::kTemplateName, [effects](Engine::GameObject& root) {
            Engine::AudioSource& audio = root.AddComponent<Engine::AudioSource>();
            audio.playOnAwake = false;
            audio.outputAudioMixerGroup = effects;
        });
    }
    // The caller gets a plain pointer to the prototype's component and does not own it.
    Engine::GameObject* prototype = source->Prototype();
    return prototype != nullptr ? prototype->GetComponent<Engine::AudioSource>() : nullptr;
}

}  // namespace

std::vector<SoundManager::SoundEvent> SoundContent::LoadSoundEvents(std::string_view resource)
{
    const std::shared_ptr<Halvern::PropertyTree> list = internal::LoadJsonArray(resource, "Sound events");
    if (!list) return {};
    std::vector<SoundManager::SoundEvent> events;
    for (const auto& [key, record] : list->PropertyTrees()) {
        std::string why;
        // The reason is filled only on failure. Of three records with a bad second one, the first
        // and third are kept in order and one error is logged.
        if (std::optional<SoundManager::SoundEvent> event = ReadEvent(*record, why)) {
            events.push_back(std::move(*event));
        } else {
            Engine::Debug::LogError("Sound event " + key + " of " + std::string(resource) + " skipped: " + why + ".");
        }
    }
    return events;
}

SoundManager& SoundContent::AddSoundManager(Engine::GameObject& object, std::string_view resource)
{
    const std::shared_ptr<Engine::AudioMixerGroup> effects = EffectsGroup();
    SoundManager& manager = object.AddComponent<SoundManager>();
    manager.audioMixerGroup = effects;
    manager.audioSource = TemplateSource(effects);
    manager.soundEvents = LoadSoundEvents(resource);
    return manager;
}

}  // namespace Game
