/*
 * Plays effects by drawing a random clip of the requested type and giving it to a short-lived copy
 * of a template source, and runs the looping background music with its fades. Static calls reach
 * the object through `instance`, which `Awake` fills. An effect passes `IsSoundEnabled`, then
 * `ChooseEvent`, then `Play`, which also schedules the copy's removal. Music does not pass that
 * check: `CreateLoopingSound` with `AMBIENT` has to set `bgm` first, and the fades and
 * `UpdateSoundParents` do nothing until it has.
 */
#include "game/foundation/sound/SoundManager.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Random.h"
#include "engine/world/Camera.h"
#include "game/foundation/scheduler/CInvoker.h"

namespace Game {

namespace {

using Type = SoundManager::SoundEventType;

// Both name lookups read this table, so a new type needs a row here and a larger size. A size
// raised without its row leaves a value-initialized entry, `AMBIENT` with an empty name, and an
// empty string would then be found as `AMBIENT`.
constexpr std::array<std::pair<Type, std::string_view>, 13> kTypeNames{{
    {Type::AMBIENT, "AMBIENT"},
    {Type::CLICK, "CLICK"},
    {Type::DROP_CARD, "DROP_CARD"},
    {Type::OPEN_PACK, "OPEN_PACK"},
    {Type::SHOW_CARD, "SHOW_CARD"},
    {Type::PICK_BOOSTER, "PICK_BOOSTER"},
    {Type::SPECIAL_CARD, "SPECIAL_CARD"},
    {Type::SWAP_CARD, "SWAP_CARD"},
    {Type::PICK_TRADE_CARD, "PICK_TRADE_CARD"},
    {Type::TRADE_ACCEPT, "TRADE_ACCEPT"},
    {Type::TRADE_CLEAR, "TRADE_CLEAR"},
    {Type::TRADE_REQUEST, "TRADE_REQUEST"},
    {Type::TRADE_COMPLETE, "TRADE_COMPLETE"},
}};

Engine::Vector3 MainCameraPosition()
{
    const Engine::Camera* camera = Engine::Camera::main();
    return camera != nullptr ? camera->transform().position() : Engine::Vector3(0, 0, 0);
}

}  // namespace

std::string_view SoundManager::SoundEventTypeName(SoundEventType type)
{
    for (const auto& [value, name] : kTypeNames) {
        if (value == type) return name;
    }
    return "";
}

std::optional<SoundManager::SoundEventType> SoundManager::SoundEventTypeNamed(std::string_view name)
{
    for (const auto& [value, typeName] : kTypeNames) {
        if (typeName == name) return value;
    }
    return std::nullopt;
}

void SoundManager::Awake()
{
    Engine::DontDestroyOnLoad(gameObject());
    instance = *this;
}

bool SoundManager::IsSoundEnabled()
{
    const SoundManager* manager = instance.Get();
    if (manager == nullptr) {
        Engine::Debug::LogWarning(kNotInstantiated);
        return false;
    }
    if (Engine::PlayerPrefs::GetInt(kSoundEnabledKey, 1) == 0) return false;
    // The comparison is strict: the -80 that `ToggleSound(false)` writes counts as off, while -10,
    // or the 0 of a manager without a mixer group, counts as on.
    return manager->MasterVolumeDb() > kSoundOffDb;
}

float SoundManager::MasterVolumeDb() const
{
    float volume = 0;  // a mixer without the parameter counts as full volume
    if (audioMixerGroup) {
        if (const auto mixer = audioMixerGroup->audioMixer()) mixer->GetFloat(kMasterVolume, volume);
    }
    return volume;
}

void SoundManager::ToggleSound(bool enabled)
{
    // Changes the mixer level only. `IsSoundEnabled` also reads the preference, so the caller has
    // to store that itself for the two to agree.
    const SoundManager* manager = instance.Get();
    if (manager == nullptr || !manager->audioMixerGroup) return;
    if (const auto mixer = manager->audioMixerGroup->audioMixer())
        mixer->SetFloat(kMasterVolume, enabled ? kSoundOnDb : kSoundOffDb);
}

void SoundManager::PlaySound(SoundEventType type)
{
    // Asked first, so that a request without a manager leaves its warning.
    if (!IsSoundEnabled()) return;
    if (SoundManager* manager = instance.Get()) manager->Play(type);
}

void SoundManager::PlaySound(SoundEventType type, const Engine::Vector3& position)
{
    (void)position;  // the copy plays on the manager's object: effects are not placed in the scene
    PlaySound(type);
}

// The draw is over entries, so a clip listed twice for a type has two places in it. The result
// points into `soundEvents` and is valid only until that list changes.
const SoundManager::SoundEvent* SoundManager::ChooseEvent(SoundEventType type) const
{
    std::vector<const SoundEvent*> candidates;
    for (const SoundEvent& event : soundEvents) {
        if (event.soundEventType == type && event.sound) candidates.push_back(&event);
    }
    if (candidates.empty()) return nullptr;
    // Relies on `Range` leaving out its upper bound: three candidates give `Range(0, 3)`, so index
    // 0, 1 or 2.
    return candidates[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

void SoundManager::Play(SoundEventType type)
{
    const SoundEvent* event = ChooseEvent(type);
    if (event == nullptr) return;
    const Engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) {
        if (!reportedNoTemplate) {
            Engine::Debug::LogError(
                "SoundManager on '" + gameObject().name + "' has no template audio source; effects stay silent.", this);
        }
        reportedNoTemplate = true;
        return;
    }
    Engine::AudioSource* copy = Engine::Instantiate(*source, &transform());
    if (copy == nullptr) return;  // not a template's source: the engine has said so
    // `Play` comes last, once the copy is active and has the event's volume and clip. The output
    // group is not set here, so an effect goes wherever the template is routed.
    copy->gameObject().SetActive(true);
    copy->volume = event->volume;
    copy->clip = event->sound;
    copy->Play();
    // Real time, as the clip plays: a paused game clock must not keep copies alive.
    CInvoker::InvokeDelayed(
        [copyObject = Engine::Ref<Engine::GameObject>(copy->gameObject())] {
            // The copy can go before its clip length has passed, for instance together with the
            // manager it is parented to, so it is looked up again here.
            if (Engine::GameObject* object = copyObject.Get()) Engine::Destroy(*object);
        },
        event->sound->length(), std::nullopt);
}

Engine::AudioSource* SoundManager::CreateLoopingSound(SoundEventType type)
{
    SoundManager* manager = instance.Get();
    if (manager == nullptr) return nullptr;
    const SoundEvent* event = manager->ChooseEvent(type);
    if (event == nullptr) {
        Engine::Debug::LogWarning("SoundManager has no clip of type " + std::string(SoundEventTypeName(type)) +
                                  " to loop.");
        return nullptr;
    }
    Engine::GameObject& object = manager->gameObject().CreateChild("Audio-" + std::string(SoundEventTypeName(type)));
    object.transform().SetPosition(MainCameraPosition());
    Engine::AudioSource& source = object.AddComponent<Engine::AudioSource>();
    source.playOnAwake = false;
    source.outputAudioMixerGroup = manager->audioMixerGroup;
    source.clip = event->sound;
    source.volume = event->volume;
    source.loop = true;
    source.spatialBlend = 0;
    // The fades work with `musicVolume`, so ambient music takes it in place of the event's volume:
    // an event at 0.3 with `musicVolume` 1 starts at 1.
    if (type == SoundEventType::AMBIENT) {
        manager->bgm = source;
        source.volume = manager->musicVolume;
    }
    return &source;
}

void SoundManager::FadeInBGM(float duration)
{
    // Only one fade may run at a time, since two would both write the volume of `bgm` each frame.
    StopRoutine(fading);
    Engine::AudioSource* source = bgm.Get();
    if (source == nullptr) return;
    // Music that is already playing goes on from where it is; only its volume starts again from 0.
    if (!source->isPlaying()) source->Play();
    fading = StartRoutine(FadeIn(bgm, duration, musicVolume));
}

void SoundManager::FadeOutBGM(float duration)
{
    StopRoutine(fading);
    if (!bgm) return;
    // The source is not stopped at the end but plays on at volume 0, so a later `FadeInBGM` can
    // raise it without starting the clip again.
    fading = StartRoutine(FadeOut(bgm, duration));
}

void SoundManager::UpdateSoundParents()
{
    const SoundManager* manager = instance.Get();
    if (manager == nullptr) return;
    if (Engine::AudioSource* source = manager->bgm.Get()) source->transform().SetPosition(MainCameraPosition());
}

namespace {

// The part of `duration` game seconds that `elapsed` covers, 0..1; a duration of 0 or less is over at once.
float Progress(double elapsed, float duration)
{
    // The negated test also catches a NaN duration, and it keeps a duration of 0 from dividing 0
    // by 0 at the first step. With a duration of 4, an elapsed time of 3 gives 0.75.
    if (!(duration > 0)) return 1;
    return Engine::Mathf::Clamp01(static_cast<float>(elapsed / duration));
}

}  // namespace

Engine::Routine SoundManager::FadeIn(Engine::Ref<Engine::AudioSource> source, float duration, float target)
{
    // The first step runs with `elapsed` 0 and so sets the volume to 0, whatever it was. With a
    // duration of 2 and a target of 0.8, half a second in gives 0.25 * 0.8 = 0.2.
    for (double elapsed = 0;; elapsed += Engine::Time::deltaTime()) {
        Engine::AudioSource* playing = source.Get();
        if (playing == nullptr) co_return;
        const float part = Progress(elapsed, duration);
        playing->volume = part * target;
        if (part >= 1) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine SoundManager::FadeOut(Engine::Ref<Engine::AudioSource> source, float duration)
{
    for (double elapsed = 0;; elapsed += Engine::Time::deltaTime()) {
        Engine::AudioSource* playing = source.Get();
        if (playing == nullptr) co_return;
        const float part = Progress(elapsed, duration);
        // Takes a part of what is left, not of the starting volume, so the curve falls faster than
        // a straight line and depends on the number of frames. From 1 over one second in steps of
        // 0.25 s it goes 1, 0.75, 0.375, 0.094, 0. Starting at the current volume avoids a jump
        // when a fade-in is cut short.
        playing->volume += (0 - playing->volume) * part;
        if (part >= 1) co_return;
        co_await Engine::NextFrame{};
    }
}

}  // namespace Game
