/*
 * Binds a card design to the picture and labels of an empty sleeve, and skips a reference that is
 * not wired.
 */
#include "game/cards/view/UnownedCard.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/world/Sprite.h"
#include "game/cards/model/CardMetaData.h"

namespace Game {

namespace {

void Show(const Engine::Ref<Engine::Text>& label, bool shown)
{
    if (Engine::Text* found = label.Get()) found->gameObject().SetActive(shown);
}

}  // namespace

void UnownedCard::SetMetaData(const std::shared_ptr<CardMetaData>& card)
{
    metaData = card;
    // The picture and name keep their old content while hidden; the next design overwrites both.
    if (!card) {
        if (Engine::Image* picture = icon.Get()) picture->enabled = false;
        Show(nameLabel, false);
        Show(shinyLabel, false);
        Show(firstEditionLabel, false);
        return;
    }
    if (Engine::Image* picture = icon.Get()) {
        picture->enabled = true;
        // An empty path clears the sprite, so the picture of an earlier design does not stay
        // behind.
        picture->sprite = card->icon.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(card->icon);
    }
    Show(nameLabel, true);
    if (Engine::Text* label = nameLabel.Get()) label->text = card->name;
    Show(shinyLabel, isShiny);
    Show(firstEditionLabel, isFirstEdition);
}

}  // namespace Game
