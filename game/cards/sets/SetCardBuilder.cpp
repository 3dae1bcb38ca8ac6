/*
 * Assembles the card-set tile once as a registered template and stamps out inactive tiles from it.
 * The build function hangs both card looks and the silhouette under one root and stores references
 * to them in the tile component, so a screen can choose a view without searching the hierarchy.
 */
#include "game/cards/sets/SetCardBuilder.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/sets/SetCard.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/cards/view/UnownedCard.h"

namespace Game {

namespace {

constexpr Engine::Vector2 kTileSize{320.0f, 450.0f};  // canvas units: a card and a margin

void BuildTile(Engine::GameObject& root)
{
    Engine::RectTransform::Require(root).SetSizeDelta(kTileSize);
    SetCard& tile = root.AddComponent<SetCard>();
    // 300 / 0.63 is about 476.2, so a view 0.63 wide comes out 300 canvas units wide and leaves 20
    // of the tile's 320 as margin.
    const Engine::Vector3 scale{SetCardBuilder::kCardScale, SetCardBuilder::kCardScale, SetCardBuilder::kCardScale};
    Card& card = CardViewBuilder::Build(&root.transform(), "Card", CardLayout::Classic);
    Card& cardAlt = CardViewBuilder::Build(&root.transform(), "CardAlt", CardLayout::Alternative);
    UnownedCard& unowned = CardViewBuilder::BuildUnowned(&root.transform(), "UnownedCard");
    for (Engine::Component* view : {static_cast<Engine::Component*>(&card), static_cast<Engine::Component*>(&cardAlt),
                                    static_cast<Engine::Component*>(&unowned)}) {
        view->transform().SetLocalScale(scale);
        view->gameObject().SetActive(false);  // the screen shows the one that fits
    }
    tile.card = card;
    tile.cardAlt = cardAlt;
    tile.unownedCard = unowned;

    auto& animator = root.AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>("SetCard");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState(SetCard::kIsNewState, 0.6f);
    animator.runtimeAnimatorController = controller;
    animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    tile.anim = animator;
}

}  // namespace

std::shared_ptr<Engine::Template> SetCardBuilder::Template()
{
    // Looking the name up first keeps a second call from registering the template again.
    if (std::shared_ptr<Engine::Template> found = Engine::Template::Find(kTemplateName)) return found;
    return Engine::Template::Register(kTemplateName, BuildTile);
}

SetCard& SetCardBuilder::BuildTemplate(Engine::Transform& parent)
{
    Engine::GameObject& made = Engine::Instantiate(*Template(), &parent);
    // The tile serves as a source to copy from, so it stays hidden; the set screen activates each
    // copy after binding it.
    made.SetActive(false);
    return *made.GetComponent<SetCard>();
}

}  // namespace Game
