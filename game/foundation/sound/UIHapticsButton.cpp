/*
 * Flips the stored haptics preference on a button press and mirrors it on an icon. No copy of the
 * state is kept, so `SetIcon` has to come after the write to show the new value.
 */
#include "game/foundation/sound/UIHapticsButton.h"

#include "engine/PlayerPrefs.h"
#include "game/foundation/sound/HapticUtil.h"
#include "game/foundation/sound/SoundManager.h"
#include "game/foundation/sound/internal/SwitchIcon.h"

namespace Game {

bool UIHapticsButton::hapticsOn()
{
    return HapticUtil::IsHapticsEnabled();
}

void UIHapticsButton::Start()
{
    SetIcon();
}

void UIHapticsButton::SetIcon()
{
    internal::ShowSwitch(icon, hapticsOn(), hapticsOnIcon, hapticsOffIcon);
}

void UIHapticsButton::ToggleHaptics()
{
    SoundManager::PlaySound(SoundManager::SoundEventType::CLICK);
    Engine::PlayerPrefs::SetInt(HapticUtil::kHapticsEnabledKey, hapticsOn() ? 0 : 1);
    SetIcon();
}

}  // namespace Game
