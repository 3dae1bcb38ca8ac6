#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/JsonUtility.h"

namespace Game {

/// The authored face palette of the alternative card look (content/Game/Cards/palette.json): per `cardAltColor`, the
/// background, the generation ring's inner and outer colour and the name colour, each an HTML colour text
/// ("#RRGGBB" or "#RRGGBBAA"), in the order of `CardDatabase::kPaletteFields`. The scene builder gives the card
/// database the parsed colours.
struct CardPaletteRecord {
    std::string blueBgColour;
    std::string blueGenInnerColour;
    std::string blueGenOuterColour;
    std::string blueNameColour;
    std::string redBgColour;
    std::string redGenInnerColour;
    std::string redGenOuterColour;
    std::string redNameColor;
    std::string orangeBgColour;
    std::string orangeGenInnerColour;
    std::string orangeGenOuterColour;
    std::string orangenameColour;

    static constexpr auto JsonFields()
    {
        using P = CardPaletteRecord;
        return std::tuple{Engine::JsonField{"blueBgColour", &P::blueBgColour},
                          Engine::JsonField{"blueGenInnerColour", &P::blueGenInnerColour},
                          Engine::JsonField{"blueGenOuterColour", &P::blueGenOuterColour},
                          Engine::JsonField{"blueNameColour", &P::blueNameColour},
                          Engine::JsonField{"redBgColour", &P::redBgColour},
                          Engine::JsonField{"redGenInnerColour", &P::redGenInnerColour},
                          Engine::JsonField{"redGenOuterColour", &P::redGenOuterColour},
                          Engine::JsonField{"redNameColor", &P::redNameColor},
                          Engine::JsonField{"orangeBgColour", &P::orangeBgColour},
                          Engine::JsonField{"orangeGenInnerColour", &P::orangeGenInnerColour},
                          Engine::JsonField{"orangeGenOuterColour", &P::orangeGenOuterColour},
                          Engine::JsonField{"orangenameColour", &P::orangenameColour}};
    }

    /// Call `visit(name, text)` for every colour, in order.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        std::apply([&](const auto&... field) { (visit(std::string_view(field.name), this->*field.member), ...); },
                   JsonFields());
    }
};

}  // namespace Game
