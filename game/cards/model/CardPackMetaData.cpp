/*
 * Keeps a pack's opened flag in the player preferences, with reader and writer sharing one key
 * builder so that they cannot drift apart.
 */
#include "game/cards/model/CardPackMetaData.h"

#include "engine/PlayerPrefs.h"

namespace Game {

namespace {

std::string OpenedKey(const std::string& id)
{
    return id + ".hasBeenOpened";
}

}  // namespace

bool CardPackMetaData::hasBeenOpened() const
{
    return Engine::PlayerPrefs::GetInt(OpenedKey(id), 0) == 1;
}

void CardPackMetaData::SetHasBeenOpened(bool value) const
{
    Engine::PlayerPrefs::SetInt(OpenedKey(id), value ? 1 : 0);
}

}  // namespace Game
