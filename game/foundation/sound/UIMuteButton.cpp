/*
 * Keeps the stored sound preference, the mixer level and the icon in step. The preference leads:
 * at start it is pushed to the other two, and a press stores it before updating them.
 */
#include "game/foundation/sound/UIMuteButton.h"

#include "engine/PlayerPrefs.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/sound/internal/SwitchIcon.h"

namespace Game {

bool UIMuteButton::soundOn()
{
    return Engine::PlayerPrefs::GetInt(SoundManager::kSoundEnabledKey, 1) == 1;
}

void UIMuteButton::Start()
{
    CheckSound();
}

void UIMuteButton::SetIcon()
{
    internal::ShowSwitch(icon, soundOn(), soundOnIcon, soundOffIcon);
}

void UIMuteButton::CheckSound()
{
    SoundManager::ToggleSound(soundOn());
    SetIcon();
}

void UIMuteButton::ToggleSound()
{
    // Played before the switch changes: the press that turns sound off is still heard.
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    // Read once, before the write; asking `soundOn` again after `SetInt` would give the flipped
    // value.
    const bool on = !soundOn();
    Engine::PlayerPrefs::SetInt(SoundManager::kSoundEnabledKey, on ? 1 : 0);
    SoundManager::ToggleSound(on);
    SetIcon();
}

}  // namespace Game
