#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/json/JsonUtility.h"

namespace Game {

/// One authored achievement (content/Game/Cards/achievements.json): a collecting goal counted over the cards the
/// player reveals, each condition of `conditions` having to hold.
struct AchievementRecord {
    /// A condition of a card achievement, as flags.
    enum class AchievementCondition {
        NONE = 0,
        FAMILY = 2,
        NAME = 4,
        RARITY = 8,
        GENERATION = 16,
        IS_SHINY = 32,
        IS_FIRST_EDITION = 64
    };

    std::string ID;                       ///< Identifier and prefix of the stored progress.
    std::string DisplayName;              ///< Title text.
    std::string Description;              ///< Description text.
    std::string Icon;                     ///< Resource path of the icon sprite.
    int targetNumber = 0;                 ///< Progress needed, at least 1.
    std::vector<std::string> conditions;  ///< Condition names ("FAMILY", "IS_SHINY", ...); none or "NONE": any card.
    std::string familyCondition;          ///< The family a FAMILY condition asks for.
    std::string nameCondition;            ///< The design name a NAME condition asks for.
    int rarityCondition = 0;              ///< The highest selection weight a RARITY condition lets through.
    int generationCondition = 0;          ///< The generation a GENERATION condition asks for.

    /// Return the condition of this name, or none.
    [[nodiscard]] static std::optional<AchievementCondition> ConditionNamed(std::string_view name)
    {
        using C = AchievementCondition;
        static constexpr std::pair<std::string_view, C> kNames[] = {{"NONE", C::NONE},
                                                                    {"FAMILY", C::FAMILY},
                                                                    {"NAME", C::NAME},
                                                                    {"RARITY", C::RARITY},
                                                                    {"GENERATION", C::GENERATION},
                                                                    {"IS_SHINY", C::IS_SHINY},
                                                                    {"IS_FIRST_EDITION", C::IS_FIRST_EDITION}};
        for (const auto& [known, condition] : kNames) {
            if (known == name) return condition;
        }
        return std::nullopt;
    }

    /// Return whether `conditions` names `condition`.
    [[nodiscard]] bool Has(AchievementCondition condition) const
    {
        for (const std::string& name : conditions) {
            if (ConditionNamed(name) == condition) return true;
        }
        return false;
    }

    static constexpr auto JsonFields()
    {
        using A = AchievementRecord;
        return std::tuple{Engine::JsonField{"ID", &A::ID},
                          Engine::JsonField{"DisplayName", &A::DisplayName},
                          Engine::JsonField{"Description", &A::Description},
                          Engine::JsonField{"Icon", &A::Icon},
                          Engine::JsonField{"targetNumber", &A::targetNumber},
                          Engine::JsonField{"conditions", &A::conditions},
                          Engine::JsonField{"familyCondition", &A::familyCondition},
                          Engine::JsonField{"nameCondition", &A::nameCondition},
                          Engine::JsonField{"rarityCondition", &A::rarityCondition},
                          Engine::JsonField{"generationCondition", &A::generationCondition}};
    }
};

}  // namespace Game
