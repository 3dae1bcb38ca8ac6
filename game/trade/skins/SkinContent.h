#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "game/trade/skins/SkinManager.h"

namespace Game {

/// The authored skins, content/Game/Trade/skins/skins.json: a JSON object whose "skinnedObjects" holds the hand list
/// and then the card-back list, `{"type": "HAND"|"CARD", "skins": [...]}`. A skin record has the fields of
/// `SkinManager::Skin` with names for the enumerations ("COINS", "INCOME_BOOST"), `icon` the resource path of a
/// sprite and `material` `{"texture": resource path, "color": HTML colour}` (the material of the standard shader
/// made from them). Main thread, with a running engine.
class SkinContent {
public:
    /// The resource path of the authored skins.
    static constexpr std::string_view kResource = "Game/Trade/skins/skins";

    SkinContent() = delete;

    /// Return the lists authored at `resource`, adding one line to `faults` for each fault: a missing or malformed
    /// resource gives no lists; an unknown name, icon or texture leaves that field at its default.
    [[nodiscard]] static std::vector<SkinManager::skinnedObject> Load(std::string_view resource,
                                                                      std::vector<std::string>& faults);
    /// Return the faults of the lists against the rules the game relies on: list 0 the hands and list 1 the card
    /// backs, each with at least one skin and every skin of its list's type; ids unique across both lists.
    [[nodiscard]] static std::vector<std::string> Validate(const std::vector<SkinManager::skinnedObject>& lists);
    /// Add the `SkinManager` with the shipped lists to `object` (the persistent game scene's), logging each fault
    /// of the content as an error; return it.
    static SkinManager& AddSkinManager(Engine::GameObject& object);
};

}  // namespace Game
