/*
 * Dresses a figure by switching part objects on and off, widening the body and colouring
 * materials. Apply does all of it in one pass from a look, and can be repeated because the
 * widening starts from the built scale, noted once by Awake or by the first Apply that finds a
 * body.
 */
#include "engine/world/CharacterCustomization.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/world/Material.h"

namespace Engine {

namespace {

// Indexed by slot number, so the order must match the `Slot` enum.
constexpr std::array<const char*, CharacterCustomization::kSlotCount> kSlotNames{"accessory", "beard", "hair",    "hat",
                                                                                 "shoes",     "shirt", "trousers"};
constexpr int kBodyMax = 100;

void Colour(const std::vector<Ref<Renderer>>& renderers, const Color& colour)
{
    for (const Ref<Renderer>& held : renderers) {
        if (Renderer* renderer = held.Get()) {
            if (const std::shared_ptr<Material> material = renderer->material()) material->SetColor(colour);
        }
    }
}

}  // namespace

void CharacterCustomization::Awake()
{
    // Skipped once a scale is noted: by then Apply may have widened the body, and reading it again
    // would take the widened size as the built one.
    if (const Transform* shape = body.Get(); shape != nullptr && !notedBody) {
        bodyScale = shape->localScale();
        notedBody = true;
    }
}

int CharacterCustomization::PresetCount(Slot slot) const
{
    return static_cast<int>(parts[static_cast<std::size_t>(slot)].size());
}

void CharacterCustomization::Apply(const Look& look)
{
    // Presets are kept as asked for, even out of range; only the body values are replaced by
    // clamped ones below.
    applied = look;
    for (std::size_t slot = 0; slot < parts.size(); ++slot) {
        const int chosen = look.presets[slot];
        const int count = static_cast<int>(parts[slot].size());
        if (chosen < -1 || chosen >= count) {
            Debug::LogWarning("CharacterCustomization on '" + gameObject().name + "': no " + kSlotNames[slot] +
                                  " preset " + std::to_string(chosen) + " of " + std::to_string(count) +
                                  "; none is shown.",
                              this);
        }
        // Visits every part, so the one shown before is switched off; -1 or an index out of range
        // matches none.
        for (int index = 0; index < count; ++index) {
            if (GameObject* part = parts[slot][static_cast<std::size_t>(index)].Get()) part->SetActive(index == chosen);
        }
    }
    applied.bodyFat = std::clamp(look.bodyFat, 0, kBodyMax);
    applied.muscles = std::clamp(look.muscles, 0, kBodyMax);
    if (Transform* shape = body.Get()) {
        if (!notedBody) {
            bodyScale = shape->localScale();
            notedBody = true;
        }
        // With fat 50 and muscles 100 this is 1 + 0.2 + 0.2 = 1.4.
        const float widening = 1.0f + kFatWidening * static_cast<float>(applied.bodyFat) / kBodyMax +
                               kMuscleWidening * static_cast<float>(applied.muscles) / kBodyMax;
        shape->SetLocalScale({bodyScale.x * widening, bodyScale.y, bodyScale.z * widening});
    }
    Colour(skinRenderers, look.skinColor);
    Colour(hairRenderers, look.hairColor);
    Colour(eyeRenderers, look.eyeColor);
}

}  // namespace Engine
