/*
 * Builds the world the table tests share: registered templates for the two card looks and the card
 * back, a fan ready to lay cards, and hands of named cards. A TableWorld first builds its card
 * data, then registers the templates and selects the starter pack. AddFan and UntilLaidOut are
 * also free functions, so a test with another kind of world can use the same fan setup.
 */
#include "tests/game/trade/table/TableWorld.h"

#include <string>

#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"

namespace GameTests {

namespace {

// Lets the constructor's initialiser list build the card data in the same step that binds the
// engine, before the templates are registered.
Engine::TestEngine& Built(CardsWorld& cards)
{
    cards.Build();
    return cards.engine;
}

// The card view of a registered template: the card object inside the prototype.
Engine::Ref<Engine::GameObject> CardTemplate(const char* name, Game::CardLayout layout)
{
    const auto made = Engine::Template::Register(name, [layout](Engine::GameObject& root) {
        Game::Card& card = Game::CardViewBuilder::Build(&root.transform(), "Card", layout);
        auto& body = card.gameObject().AddComponent<Engine::Rigidbody>();
        body.useGravity = false;
        // Kinematic and without gravity, a card stays where the fan puts it until something
        // releases the body.
        body.isKinematic = true;
    });
    // Hands out the card inside the root, not the root, so that a view made from it has the Card
    // component on its own object.
    return made->Prototype()->transform().GetChild(0)->gameObject();
}

}  // namespace

TableTemplates RegisterTableTemplates()
{
    const auto back = Engine::Template::Register("TableBack", [](Engine::GameObject& root) {
        root.AddComponent<Engine::BoxCollider>().size = Game::CardViewBuilder::kCardSize;
    });
    return {CardTemplate("TableCard", Game::CardLayout::Classic),
            CardTemplate("TableCardAlt", Game::CardLayout::Alternative), *back->Prototype()};
}

Game::CardFan& AddFan(Engine::TestEngine& engine, const TableTemplates& templates, const Engine::Quaternion& rotation)
{
    // The fan stays inactive until its ends and templates are set, so it never wakes half filled.
    Engine::GameObject& object = engine.CreateObject("Fan", false);
    object.transform().SetRotation(rotation);
    auto& fan = object.AddComponent<Game::CardFan>();
    Engine::GameObject& left = object.CreateChild("Left");
    Engine::GameObject& right = object.CreateChild("Right");
    left.transform().SetPosition({-1, 0, 0});
    right.transform().SetPosition({1, 0, 0});
    fan.left = left.transform();
    fan.right = right.transform();
    fan.cardTemplate = templates.card;
    fan.cardTemplateAlt = templates.cardAlt;
    object.SetActive(true);
    return fan;
}

// Returns false if the generation outlasts the limit, which is why callers assert the result.
// Without the first step the flag might not be up yet and the wait could end at once.
bool UntilLaidOut(Engine::TestEngine& engine, const Game::CardFan& fan)
{
    engine.Step();  // the generation's first step
    return engine.RunUntil([&fan] { return !fan.isGeneratingCards; }, 5);
}

Engine::Quaternion TableWorld::TableRotation()
{
    // Turns the fan's local z to world x, its local y to world z and its local x to world y, which
    // lays it flat on the table.
    return Engine::Quaternion::LookRotation(Engine::Vector3(1, 0, 0), Engine::Vector3(0, 0, 1));
}

TableWorld::TableWorld() : engine(Built(cards)), templates(RegisterTableTemplates())
{
    Game::CardGameManager::selectedPacket() = cards.Pack("Starter");
}

std::vector<TableWorld::Cards> TableWorld::Hand(std::initializer_list<std::string_view> names) const
{
    std::vector<Cards> hand;
    // Each name asks for an instance of its own, so a repeated name gives two cards of one design.
    for (std::string_view name : names)
        hand.push_back({cards.Card(name), cards.Instance("Starter", false, false, 1)});
    return hand;
}

std::vector<std::shared_ptr<Game::CardMetaData>> TableWorld::Designs(
    std::initializer_list<std::string_view> names) const
{
    std::vector<std::shared_ptr<Game::CardMetaData>> designs;
    for (std::string_view name : names)
        designs.push_back(cards.Card(name));
    return designs;
}

}  // namespace GameTests
