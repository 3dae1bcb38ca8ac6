/*
 * Draws a whole look from one random stream, keeps it in `characterSetup` and applies it to the
 * figure, if there is one. The draws run in a fixed order, so adding, removing or moving one
 * changes the look a given seed produces from there on. For a missing figure the preset counts
 * read as 0, which gives -1 for the slots rolled here.
 */
#include "game/trade/table/DeskCharacter.h"

#include <limits>

#include "engine/runtime/Random.h"
#include "engine/runtime/Rng.h"

namespace Game {

namespace {

using Slot = Engine::CharacterCustomization::Slot;

// A random entry of `colours`, or white for an empty list.
Engine::Color Pick(Engine::Rng& stream, const std::vector<Engine::Color>& colours)
{
    // An empty list takes no draw, so the draws after it shift.
    if (colours.empty()) return {1, 1, 1, 1};
    return colours[static_cast<std::size_t>(stream.Range(0, static_cast<int>(colours.size())))];
}

}  // namespace

void DeskCharacter::Start()
{
    // The figure's own stream: the shared one gives at most its seed.
    Engine::Rng stream(seed >= 0 ? seed : Engine::Random::Range(0, std::numeric_limits<int>::max()));
    const Engine::CharacterCustomization* figure = character.Get();
    auto count = [figure](Slot slot) { return figure != nullptr ? figure->PresetCount(slot) : 0; };
    Engine::CharacterCustomization::Look look;
    // The upper end is exclusive: 3 presets give -1 to 2, with -1 for none.
    for (Slot optional : {Slot::Accessory, Slot::Beard, Slot::Hair, Slot::Hat, Slot::Shoes})
        look.SetPreset(optional, stream.Range(-1, count(optional)));
    for (Slot worn : {Slot::Shirt, Slot::Trousers})
        look.SetPreset(worn, count(worn) > 0 ? stream.Range(0, count(worn)) : -1);
    look.bodyFat = stream.Range(0, kBodyRange);
    look.muscles = stream.Range(0, kBodyRange);
    look.eyeColor = Pick(stream, eyeColors);
    look.hairColor = Pick(stream, hairColors);
    look.skinColor = Pick(stream, skinColors);
    characterSetup = look;
    if (Engine::CharacterCustomization* dressed = character.Get()) dressed->Apply(look);
}

}  // namespace Game
