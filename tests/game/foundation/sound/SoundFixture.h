#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "game/foundation/sound/SoundManager.h"
#include "tests/support/TestEngine.h"

namespace GameTests {

/// Records the voices the engine starts, as a window's speakers would hear them.
class HeardOutput final : public Engine::AudioOutput {
public:
    struct Heard {
        std::string clip;
        float gain = 0;
    };
    std::vector<Heard> started;  ///< Every voice started, with its clip's name and its gain at the start.

    void StartVoice(VoiceId, const std::shared_ptr<const Engine::AudioClip>& clip, const VoiceSettings& settings,
                    double) override
    {
        started.push_back({clip->name, settings.gain});
    }
    void UpdateVoice(VoiceId, const VoiceSettings&) override {}
    void StopVoice(VoiceId) override {}

    /// Return the clips of the voices that started audible, in order.
    [[nodiscard]] std::vector<std::string> Audible() const
    {
        std::vector<std::string> clips;
        for (const Heard& voice : started) {
            if (voice.gain > 0) clips.push_back(voice.clip);
        }
        return clips;
    }
};

/// A silent clip of `seconds` at 1000 samples a second.
inline std::shared_ptr<Engine::AudioClip> Clip(const std::string& name, double seconds)
{
    return Engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
}

/// A fresh engine with a sound manager set up as the game scene has it: a mixer whose "masterVolume" is -10 dB as
/// authored, an effects group, a template source on that group, and clips for CLICK (0.5 s) and OPEN_PACK (1 s).
/// Frames are 0.125 s, so the clip lengths fall on frame edges only where a test asks for it.
class SoundFixture : public testing::Test {
protected:
    static constexpr double kFrame = 0.125;
    using SoundManager = Game::SoundManager;

    SoundFixture()
    {
        mixer->ExposeVolume(std::string(Game::SoundManager::kMasterVolume), nullptr, -10);
        Engine::AudioOutput::Install(heard);
        const auto group = effects;
        const auto source = Engine::Template::Register("Test/SoundEffect", [group](Engine::GameObject& root) {
            Engine::AudioSource& audio = root.AddComponent<Engine::AudioSource>();
            audio.playOnAwake = false;
            audio.outputAudioMixerGroup = group;
        });
        manager.audioSource = source->Prototype()->GetComponent<Engine::AudioSource>();
        manager.audioMixerGroup = effects;
        manager.soundEvents = {{SoundManager::SoundEventType::CLICK, Clip("click", 0.5), 1.0f},
                               {SoundManager::SoundEventType::OPEN_PACK, Clip("open", 1.0), 0.5f}};
        engine.StepFrames(2, kFrame);  // Awake, and past the first frame
    }

    /// Return the clips of the copies under the manager that play now.
    [[nodiscard]] std::vector<std::string> Playing() const
    {
        std::vector<std::string> clips;
        const Engine::Transform& root = managerObject.transform();
        for (int i = 0; i < root.childCount(); ++i) {
            const auto* copy = root.GetChild(i)->gameObject().GetComponent<Engine::AudioSource>();
            if (copy != nullptr && copy->isPlaying()) clips.push_back(copy->clip->name);
        }
        return clips;
    }

    [[nodiscard]] float MasterVolume() const
    {
        float value = 0;
        mixer->GetFloat(SoundManager::kMasterVolume, value);
        return value;
    }

    Engine::TestEngine engine;
    std::shared_ptr<HeardOutput> heard = std::make_shared<HeardOutput>();
    std::shared_ptr<Engine::AudioMixer> mixer = Engine::AudioMixer::Create("Mixer");
    std::shared_ptr<Engine::AudioMixerGroup> effects = mixer->AddGroup("Effects");
    Engine::GameObject& managerObject = engine.CreateObject("SoundManager");
    SoundManager& manager = managerObject.AddComponent<SoundManager>();
};

}  // namespace GameTests
