/*
 * Turns the authored skin JSON into the skin lists the manager holds, in two stages. The JSON
 * mapper first fills plain record structs, then Reader converts each skin record, resolving names
 * to enumerators and paths to assets. Problems are gathered as text in one vector owned by the
 * caller; a bad field does not stop the conversion, but text that is absent or cannot be mapped
 * yields no lists. AddSkinManager runs the whole path: load, validate, log, then attach the
 * manager with its lists in place before it wakes.
 */
#include "game/trade/skins/SkinContent.h"

#include <array>
#include <optional>
#include <set>
#include <tuple>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/json/JsonUtility.h"
#include "engine/math/Color.h"
#include "engine/world/Texture2D.h"

namespace Game {

namespace {

using Skin = SkinManager::Skin;

// The authored forms: enumerations by name, assets by resource path.
struct MaterialRecord {
    std::string texture;
    std::string color = "#FFFFFF";

    static constexpr auto JsonFields()
    {
        // Each entry ties a JSON key to a member, so the string is part of the content format:
        // changing it means changing the authored file too.
        return std::tuple{Engine::JsonField{"texture", &MaterialRecord::texture},
                          Engine::JsonField{"color", &MaterialRecord::color}};
    }
};

struct SkinRecord {
    std::string ID;
    std::string skinType;
    std::string icon;
    MaterialRecord material;
    bool isDailyRewardUnlock = false;
    std::string unlockMethod;
    int value = 0;
    // The initial name is an entry of kAbilities, so a record that keeps it is read without a
    // fault. skinType and unlockMethod have no such initial name and are reported when left unset.
    std::string specialAbility = "NONE";
    float modifierAmount = 0;
    std::string abilityDescription;

    static constexpr auto JsonFields()
    {
        using R = SkinRecord;
        return std::tuple{Engine::JsonField{"ID", &R::ID},
                          Engine::JsonField{"skinType", &R::skinType},
                          Engine::JsonField{"icon", &R::icon},
                          Engine::JsonField{"material", &R::material},
                          Engine::JsonField{"isDailyRewardUnlock", &R::isDailyRewardUnlock},
                          Engine::JsonField{"unlockMethod", &R::unlockMethod},
                          Engine::JsonField{"value", &R::value},
                          Engine::JsonField{"specialAbility", &R::specialAbility},
                          Engine::JsonField{"modifierAmount", &R::modifierAmount},
                          Engine::JsonField{"abilityDescription", &R::abilityDescription}};
    }
};

struct ListRecord {
    std::string type;
    std::vector<SkinRecord> skins;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"type", &ListRecord::type}, Engine::JsonField{"skins", &ListRecord::skins}};
    }
};

struct ContentRecord {
    std::vector<ListRecord> skinnedObjects;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"skinnedObjects", &ContentRecord::skinnedObjects}};
    }
};

// Compares whole names by content and case: "COINS" finds its enumerator, "coins" gives none. The
// caller decides what a miss means.
template <class E, std::size_t N>
std::optional<E> ParseName(const std::string& name, const std::array<std::pair<const char*, E>, N>& names)
{
    for (const auto& [text, value] : names) {
        if (name == text) return value;
    }
    return std::nullopt;
}

// The array size must equal the number of entries. A surplus slot would hold a null name, which
// ParseName must not compare with a string. A new enumerator needs its entry here before content
// can use it.
constexpr std::array<std::pair<const char*, Skin::UnlockMethod>, 4> kUnlockMethods{{
    {"COINS", Skin::UnlockMethod::COINS},
    {"ADS", Skin::UnlockMethod::ADS},
    {"ONBOARDING", Skin::UnlockMethod::ONBOARDING},
    {"DAILY_REWARD", Skin::UnlockMethod::DAILY_REWARD},
}};

constexpr std::array<std::pair<const char*, Skin::SpecialAbility>, 4> kAbilities{{
    {"NONE", Skin::SpecialAbility::NONE},
    {"SPEED_BOOST", Skin::SpecialAbility::SPEED_BOOST},
    {"INCOME_BOOST", Skin::SpecialAbility::INCOME_BOOST},
    {"HARVEST_SPEED_BOOST", Skin::SpecialAbility::HARVEST_SPEED_BOOST},
}};

// Converts one record at a time and returns a skin even when parts of it are wrong; the fault list
// is the only sign of trouble.
class Reader {
public:
    explicit Reader(std::vector<std::string>& faults) : faults(faults) {}

    Skin Read(const SkinRecord& record)
    {
        Skin skin;
        // Prefix for every fault of this skin. ID "Gold" with the unlock method "GEMS" gives: skin
        // "Gold": no unlock method "GEMS".
        const std::string where = "skin \"" + record.ID + "\": ";
        skin.ID = record.ID;
        // On a miss the type stays HAND. In a CARD list that leads to a second fault, since
        // Validate then finds a skin that differs from its list's type.
        if (auto type = Skin::ParseType(record.skinType)) {
            skin.skinType = *type;
        } else {
            faults.push_back(where + "no skin type \"" + record.skinType + "\"");
        }
        skin.icon = Engine::Resources::Load<Engine::Sprite>(record.icon);
        if (!skin.icon) faults.push_back(where + "no icon \"" + record.icon + "\"");
        skin.material = Material(where, record.ID, record.material);
        skin.isDailyRewardUnlock = record.isDailyRewardUnlock;
        // On a miss the method stays COINS, so together with a value of 0 the skin counts as owned
        // from the start.
        if (auto method = ParseName(record.unlockMethod, kUnlockMethods)) {
            skin.unlockMethod = *method;
        } else {
            faults.push_back(where + "no unlock method \"" + record.unlockMethod + "\"");
        }
        skin.value = record.value;
        if (auto ability = ParseName(record.specialAbility, kAbilities)) {
            skin.specialAbility = *ability;
        } else {
            faults.push_back(where + "no special ability \"" + record.specialAbility + "\"");
        }
        skin.modifierAmount = record.modifierAmount;
        skin.abilityDescription = record.abilityDescription;
        return skin;
    }

private:
    std::shared_ptr<Engine::Material> Material(const std::string& where, const std::string& id,
                                               const MaterialRecord& record)
    {
        // Each skin gets its own material, so colouring one cannot tint another.
        auto material = std::make_shared<Engine::Material>();
        material->name = id;
        std::shared_ptr<Engine::Texture2D> texture = Engine::Resources::Load<Engine::Texture2D>(record.texture);
        // A missing texture is recorded but the material is still built, so a skin read here has a
        // material even when its texture is null.
        if (!texture) faults.push_back(where + "no texture \"" + record.texture + "\"");
        material->SetMainTexture(texture);
        if (auto colour = Engine::Color::TryParseHtmlString(record.color)) {
            material->SetColor(*colour);
        } else {
            faults.push_back(where + "\"" + record.color + "\" is not a colour");
        }
        return material;
    }

    // Held by reference: the caller's vector must outlive the Reader.
    std::vector<std::string>& faults;
};

}  // namespace

std::vector<SkinManager::skinnedObject> SkinContent::Load(std::string_view resource, std::vector<std::string>& faults)
{
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        faults.push_back("resource \"" + std::string(resource) + "\" is missing");
        return {};
    }
    // Declared outside the try so the loop below can use it. A mapping error discards the whole
    // resource, not just the faulty record.
    ContentRecord content;
    try {
        content = Engine::JsonUtility::FromJson<ContentRecord>(*text);
    } catch (const Engine::JsonMappingError& error) {
        faults.push_back("resource \"" + std::string(resource) + "\": " + error.what());
        return {};
    }
    Reader read(faults);
    std::vector<SkinManager::skinnedObject> lists;
    for (const ListRecord& record : content.skinnedObjects) {
        // The list is added before its type is checked, so an unknown type still takes up its
        // position and later lists keep their index. With a bad second list, size() - 1 is 1 and
        // the fault names list 1. The reference stays valid because nothing else is appended
        // during this pass.
        SkinManager::skinnedObject& list = lists.emplace_back();
        if (auto type = Skin::ParseType(record.type)) {
            list.type = *type;
        } else {
            faults.push_back("list " + std::to_string(lists.size() - 1) + ": no skin type \"" + record.type + "\"");
        }
        for (const SkinRecord& skin : record.skins)
            list.skins.push_back(read.Read(skin));
    }
    return lists;
}

std::vector<std::string> SkinContent::Validate(const std::vector<SkinManager::skinnedObject>& lists)
{
    std::vector<std::string> faults;
    constexpr std::array<Skin::SkinType, 2> kOrder{Skin::SkinType::HAND, Skin::SkinType::CARD};
    // Walks the expected positions, not the lists given. A single HAND list passes at index 0 and
    // yields "list 1 is missing: the CARD skins go there". Lists beyond the second are not checked
    // for position, though their skins still go through the checks below.
    for (std::size_t index = 0; index < kOrder.size(); ++index) {
        const std::string name = "list " + std::to_string(index);
        if (index >= lists.size()) {
            faults.push_back(name + " is missing: the " + Skin::TypeName(kOrder[index]) + " skins go there");
            continue;
        }
        if (lists[index].type != kOrder[index])
            faults.push_back(name + " must be the " + std::string(Skin::TypeName(kOrder[index])) + " list");
        if (lists[index].skins.empty()) faults.push_back(name + " holds no skin");
    }
    // Lives across the loop over all lists, so an id used once as a hand and once as a card back
    // is caught.
    std::set<std::string> ids;
    for (const SkinManager::skinnedObject& list : lists) {
        for (const Skin& skin : list.skins) {
            if (skin.skinType != list.type)
                faults.push_back("skin \"" + skin.ID + "\" is not of its list's type " + Skin::TypeName(list.type));
            // insert reports false for an id already present, so each repeat adds a line: three
            // skins sharing an id give two faults.
            if (!ids.insert(skin.ID).second) faults.push_back("skin id \"" + skin.ID + "\" is used twice");
        }
    }
    return faults;
}

SkinManager& SkinContent::AddSkinManager(Engine::GameObject& object)
{
    std::vector<std::string> faults;
    std::vector<SkinManager::skinnedObject> lists = Load(kResource, faults);
    // Appended after the loading faults, so causes are logged before their effects. A missing
    // resource logs three lines: the resource itself, then list 0 and list 1 as missing.
    for (std::string& fault : Validate(lists))
        faults.push_back(std::move(fault));
    for (const std::string& fault : faults)
        Engine::Debug::LogError("Skins: " + fault);
    // Inside a frame a behaviour added to an active object wakes at once, and its first roll needs the lists.
    const bool active = object.activeSelf();
    // Switched off only if it was on, and restored by the same flag below, so an object that was
    // inactive stays inactive.
    if (active) object.SetActive(false);
    auto& manager = object.AddComponent<SkinManager>();
    manager.skinnedObjects = std::move(lists);
    if (active) object.SetActive(true);
    return manager;
}

}  // namespace Game
