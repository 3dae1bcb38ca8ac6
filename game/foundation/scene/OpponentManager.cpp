/*
 * Invents an opponent from a list of names and a list of flags. `LoadLists` fills both from a JSON
 * resource, `Awake` publishes the object in `instance`, and the static `GetRandomUser` reads the
 * lists through that slot. It alters only its own copy of a name, so the lists stay as loaded.
 * Missing data leads to a default name or an absent flag instead of a failure.
 */
#include "game/foundation/scene/OpponentManager.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/runtime/Random.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/Json.h"
#include "game/foundation/utility/IListExtensions.h"

namespace Game {

namespace {

constexpr float kDigitChance = 0.3f;       // of each look-alike swap
constexpr float kUnderscoreChance = 0.5f;  // of the "_"
constexpr float kNumberChance = 0.5f;      // of the appended number
constexpr int kNumberEnd = 10000;          // the number is below it

void ReplaceAll(std::string& text, char from, char to)
{
    for (char& c : text) {
        if (c == from) c = to;
    }
}

// The texts of a JSON array node, in order; none when `key` names no array of texts.
std::optional<std::vector<std::string>> Texts(const Halvern::PropertyTree& tree, std::string_view key)
{
    const auto list = tree.GetPropertyTree(key);
    // A nested object or array would sit among the subtrees, not the properties, so such a list is
    // refused as a whole instead of silently losing elements.
    if (!list || !list->HasSequentialLayout() || !list->PropertyTrees().Empty()) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& [index, property] : list->Properties())
        texts.push_back(property->Value());
    return texts;
}

}  // namespace

OpponentManager::User OpponentManager::GetRandomUser()
{
    const OpponentManager* manager = instance.Get();
    if (manager == nullptr) return {kDefaultName, nullptr};
    // Leaves before the flag is picked, so a partner without a listed name has no flag even when
    // flags are loaded.
    if (manager->names.empty()) {
        Engine::Debug::LogWarning("OpponentManager has no names; the partner is called OPPONENT.", manager);
        return {kDefaultName, nullptr};
    }
    User user{IListExtensions::RandomItem(manager->names), nullptr};
    // All five draws come before any is used, so each decision has its own draw whatever the others decide.
    const float a = Engine::Random::value();
    const float b = Engine::Random::value();
    const float c = Engine::Random::value();
    const float d = Engine::Random::value();
    const float e = Engine::Random::value();
    // For "Alice" with a = 0.1, b = 0.2, c = 0.25, d = 0.4 and e = 0.9 the name becomes "Al1c3_":
    // the capital A stays, and no number follows.
    if (a < kDigitChance) ReplaceAll(user.name, 'i', '1');
    if (b < kDigitChance) ReplaceAll(user.name, 'a', '4');
    if (c < kDigitChance) ReplaceAll(user.name, 'e', '3');
    if (d < kUnderscoreChance) user.name += '_';
    // This extra draw happens only when `e` passes, so the number of draws per call varies. The
    // number is not padded: 42 appends "42".
    if (e < kNumberChance) user.name += std::to_string(Engine::Random::Range(0, kNumberEnd));
    if (manager->flags.empty()) {
        Engine::Debug::LogWarning("OpponentManager has no flags; the partner has none.", manager);
    } else {
        // The partner shares ownership of the sprite, so its flag stays valid if `LoadLists` later
        // replaces the list.
        user.flag = IListExtensions::RandomItem(manager->flags);
    }
    return user;
}

void OpponentManager::LoadLists(std::string_view resource)
{
    const std::string path(resource);
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        Engine::Debug::LogError("Opponent lists not found: " + path, this);
        return;
    }
    std::shared_ptr<Halvern::PropertyTree> tree;
    try {
        tree = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(*text);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("Opponent lists of " + path + " are not JSON: " + error.what(), this);
        return;
    }
    std::optional<std::vector<std::string>> nameList = Texts(*tree, "names");
    std::optional<std::vector<std::string>> flagList = Texts(*tree, "flags");
    // Both lists must be usable; one good list is not taken alone.
    if (!nameList || !flagList) {
        Engine::Debug::LogError("Opponent lists of " + path + " need the arrays of texts \"names\" and \"flags\".",
                                this);
        return;
    }
    // Sprites gather in a local list, and a failed one leaves no null entry behind. If none loads,
    // the list ends up empty and partners get no flag.
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (const std::string& flagPath : *flagList) {
        if (std::shared_ptr<Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(flagPath)) {
            sprites.push_back(std::move(sprite));
        } else {
            Engine::Debug::LogError("Opponent flag not found: " + flagPath, this);
        }
    }
    // The members change only here, after every early return, so a failed load keeps the previous
    // lists. A successful one replaces them and does not append.
    names = std::move(*nameList);
    flags = std::move(sprites);
}

void OpponentManager::Awake()
{
    // While the slot is empty, `GetRandomUser` answers with the default name, even if lists have
    // been loaded into this object.
    instance = *this;
}

}  // namespace Game
