/*
 * Wires a sound manager for the tests so that a played effect is heard under its sound type's
 * name. The effects group comes from the mixer, the source template captures that group, and the
 * manager takes its source from the template's prototype, so the objects must be made in this
 * order.
 */
#include "tests/game/cards/CardSounds.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "game/foundation/sound/SoundManager.h"

namespace GameTests {

CardSounds::CardSounds()
{
    using Type = Game::SoundManager::SoundEventType;
    Engine::AudioOutput::Install(heard);
    auto mixer = Engine::AudioMixer::Create("Mixer");
    mixer->ExposeVolume(std::string(Game::SoundManager::kMasterVolume), nullptr, -10);
    auto effects = mixer->AddGroup("Effects");
    const auto source = Engine::Template::Register("Test/SoundEffect", [effects](Engine::GameObject& root) {
        Engine::AudioSource& audio = root.AddComponent<Engine::AudioSource>();
        // A source that played on waking would add a voice no test asked for.
        audio.playOnAwake = false;
        audio.outputAudioMixerGroup = effects;
    });
    auto& manager = Engine::CreateObject("SoundManager").AddComponent<Game::SoundManager>();
    manager.audioSource = source->Prototype()->GetComponent<Engine::AudioSource>();
    manager.audioMixerGroup = effects;
    for (Type type : {Type::CLICK, Type::OPEN_PACK, Type::SHOW_CARD, Type::PICK_BOOSTER, Type::SPECIAL_CARD}) {
        manager.soundEvents.push_back(
            {type, Clip(std::string(Game::SoundManager::SoundEventTypeName(type)), 0.2), 1.0f});
    }
}

}  // namespace GameTests
