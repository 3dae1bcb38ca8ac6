#pragma once

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/math/Quaternion.h"
#include "game/cards/database/CardDatabase.h"
#include "game/trade/table/CardFan.h"
#include "tests/game/cards/CardsWorld.h"

namespace GameTests {

/// The objects of registered templates that the table copies: a card view of each look (with a kinematic body, as
/// the scene's are; the card inside its template, so a copy is the card itself) and a card back.
struct TableTemplates {
    Engine::Ref<Engine::GameObject> card;
    Engine::Ref<Engine::GameObject> cardAlt;
    Engine::Ref<Engine::GameObject> back;
};

/// Register the table's templates in the running engine.
TableTemplates RegisterTableTemplates();
/// Add a fan on an object of its own at the origin turned by `rotation`, its ends at world x -1 and 1, with the
/// card templates of `templates`.
Game::CardFan& AddFan(Engine::TestEngine& engine, const TableTemplates& templates, const Engine::Quaternion& rotation);
/// Run frames until the fan's generation is over (at most 5 s); return whether it was.
bool UntilLaidOut(Engine::TestEngine& engine, const Game::CardFan& fan);

/// The trade table's pieces for one test on the fake clock: the card singletons with the shipped content, "Starter"
/// as the selected pack, and the table's templates.
class TableWorld {
public:
    using Cards = Game::CardDatabase::Cards;

    /// The fan's axes in the world, as on the table: local x toward the viewer (world +y), local y up the table
    /// (world +z), local z along the row (world +x).
    static Engine::Quaternion TableRotation();

    TableWorld();

    /// Return cards of these designs, each a fresh instance from "Starter".
    [[nodiscard]] std::vector<Cards> Hand(std::initializer_list<std::string_view> names) const;
    /// Return designs of these names.
    [[nodiscard]] std::vector<std::shared_ptr<Game::CardMetaData>> Designs(
        std::initializer_list<std::string_view> names) const;
    /// Add a fan with the world's templates (see `GameTests::AddFan`).
    Game::CardFan& AddFan(const Engine::Quaternion& rotation) { return GameTests::AddFan(engine, templates, rotation); }
    /// Run frames until the fan's generation is over.
    bool UntilLaidOut(const Game::CardFan& fan) { return GameTests::UntilLaidOut(engine, fan); }

    CardsWorld cards;
    Engine::TestEngine& engine;
    TableTemplates templates;
};

}  // namespace GameTests
