#pragma once

#include <memory>
#include <string>

namespace Game {

class CardPackMetaData;

/// A pack named by its id in scene data (a shelf's available packs).
struct CardPacketIDReference {
    std::string id;  ///< The pack's id.

    /// Return the first pack of `CardDatabase.instance.cardPackets` whose id is `id`; none when there is none or no
    /// database.
    [[nodiscard]] std::shared_ptr<CardPackMetaData> packet() const;
};

}  // namespace Game
