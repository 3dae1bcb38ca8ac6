/*
 * Resolves a pack id through the card database anew at each call, so the reference itself holds no
 * pack.
 */
#include "game/cards/shop/CardPacketIDReference.h"

#include "game/cards/database/CardDatabase.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

std::shared_ptr<CardPackMetaData> CardPacketIDReference::packet() const
{
    const CardDatabase* database = CardDatabase::instance.Get();
    return database != nullptr ? database->FindPacket(id) : nullptr;
}

}  // namespace Game
