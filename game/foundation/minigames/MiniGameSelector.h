#pragma once

#include <string>
#include <vector>

namespace Game {

/// A game id in the order of play.
struct MiniGameIDReference {
    std::string id;  ///< The `MiniGameGlobal::MetaData::id` of a game.
};

/// The configuration asset that gives the order in which the mini-games are played. Authored data.
class MiniGameSelector {
public:
    std::vector<MiniGameIDReference> gameOrder;  ///< The games in play order, by id.
};

}  // namespace Game
