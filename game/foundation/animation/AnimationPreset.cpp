/*
 * Makes a clip's props under a character's bones and switches them on and off with the clip.
 * `Initialize` has to run before `OnPlay`, which shows nothing for a prop that was not made. The
 * handles sit in the clip data itself, where `OnPlay` and `OnCancel` find them.
 */
#include "game/foundation/animation/AnimationPreset.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Transform.h"

namespace Game {

namespace {

void ShowItems(const std::vector<AnimationPreset::AnimationEquip>& equipItems, bool show)
{
    for (const AnimationPreset::AnimationEquip& equip : equipItems) {
        if (Engine::GameObject* item = equip.item.Get()) item->SetActive(show);
    }
}

}  // namespace

void AnimationPreset::AnimationData::Initialize(const Engine::Animator& animator)
{
    for (AnimationEquip& equip : equipItems) {
        if (Engine::GameObject* old = equip.item.Get()) Engine::Destroy(*old);
        // Cleared before the checks below, so a prop left out keeps an empty handle, which
        // `ShowItems` passes over.
        equip.item.Reset();
        Engine::Transform* bone = animator.GetBoneTransform(equip.bone);
        if (!equip.itemTemplate || bone == nullptr) {
            Engine::Debug::LogWarning("AnimationPreset '" + type + "': a prop for bone " +
                                          std::to_string(static_cast<int>(equip.bone)) + " of '" +
                                          animator.gameObject().name + "' has no " +
                                          (bone == nullptr ? "bone" : "template") + "; it is left out.",
                                      &animator);
            continue;
        }
        Engine::GameObject& item = Engine::Instantiate(*equip.itemTemplate, bone, false);
        item.SetActive(false);  // held only while the clip plays
        equip.item = item;
    }
}

void AnimationPreset::AnimationData::OnPlay() const
{
    ShowItems(equipItems, true);
}

void AnimationPreset::AnimationData::OnCancel() const
{
    ShowItems(equipItems, false);
}

// The result points into `animations`: adding or removing clips can leave it dangling, and it
// lives no longer than the preset.
AnimationPreset::AnimationData* AnimationPreset::Find(const std::string& type)
{
    for (AnimationData& data : animations) {
        if (data.type == type) return &data;
    }
    return nullptr;
}

}  // namespace Game
