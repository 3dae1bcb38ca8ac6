/*
 * Checks how skin lists get from a JSON resource into a running manager. Load parses a resource
 * and reports faults through a list the caller passes in, while Validate takes finished lists and
 * returns its own faults, so an empty list means success for both. One test runs the shipped
 * resource through both and compares the result with a table, and another builds a manager from it
 * within a frame. The rest feed in bad data and pin the exact wording and order of the messages.
 */
#include "game/trade/skins/SkinContent.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LogType.h"
#include "tests/game/trade/skins/SkinWorld.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Game::SkinContent;
using Game::SkinManager;
using GameTests::SkinWorld;
using Skin = SkinManager::Skin;
using Method = Skin::UnlockMethod;
using Strings = std::vector<std::string>;

// One expected row of the shipped lists. The position of a row matters as much as its content,
// because rows are compared by index.
struct ShippedSkin {
    const char* id;
    Method method;
    int value;
    bool daily;
};

TEST(SkinContent, TheShippedListsHoldTheAuthoredSkinsInOrderWithTheirArt)
{
    Engine::TestEngine engine;
    Strings faults;
    const std::vector<SkinManager::skinnedObject> lists = SkinContent::Load(SkinContent::kResource, faults);
    EXPECT_EQ(faults, Strings{});
    EXPECT_EQ(SkinContent::Validate(lists), Strings{});
    // Fatal on purpose: the loop and the last check index into both lists.
    ASSERT_EQ(lists.size(), 2U);
    const std::vector<std::vector<ShippedSkin>> expected{{{"hand_basic", Method::COINS, 0, false},
                                                          {"hand_gold", Method::COINS, 2500, false},
                                                          {"hand_robot", Method::ADS, 3, false},
                                                          {"hand_starter", Method::ONBOARDING, 0, false},
                                                          {"hand_daily", Method::DAILY_REWARD, 0, true}},
                                                         {{"back_basic", Method::COINS, 0, false},
                                                          {"back_flame", Method::COINS, 1500, false},
                                                          {"back_neon", Method::ADS, 2, false},
                                                          {"back_daily", Method::DAILY_REWARD, 0, true}}};
    for (std::size_t list = 0; list < expected.size(); ++list) {
        // Stops the test on a length mismatch before the inner loop could read past the end of the
        // loaded list.
        ASSERT_EQ(lists[list].skins.size(), expected[list].size());
        for (std::size_t i = 0; i < expected[list].size(); ++i) {
            const Skin& skin = lists[list].skins[i];
            // Adds the skin's id to any failure below, since the loop's line numbers alone would
            // not tell which row failed.
            SCOPED_TRACE(skin.ID);
            EXPECT_EQ(skin.ID, expected[list][i].id);
            EXPECT_EQ(skin.unlockMethod, expected[list][i].method);
            EXPECT_EQ(skin.value, expected[list][i].value);
            EXPECT_EQ(skin.isDailyRewardUnlock, expected[list][i].daily);
            // Must be an assertion, as the next line dereferences the material.
            ASSERT_TRUE(skin.icon && skin.material);
            EXPECT_TRUE(skin.material->mainTexture());
            // Compares two booleans, so it demands an ability on "hand_gold" (false == false) and
            // none on the others (true == true).
            EXPECT_EQ(skin.specialAbility == Skin::SpecialAbility::NONE, skin.ID != "hand_gold");
        }
    }
    EXPECT_EQ(lists[0].skins[1].abilityDescription, "+10% trade income");
}

// Covers creation from a behaviour's Start, where the manager comes into being while the engine is
// already stepping, and has to have rolled by the time that step returns.
TEST(SkinContent, TheManagerAddedInsideAFrameRollsFromTheShippedLists)
{
    Engine::TestEngine engine;
    SkinManager* added = nullptr;
    Engine::GameObject& holder = engine.CreateObject("Builder");
    // A local struct cannot use the test's local variables, so it carries a pointer to the test's
    // own pointer and reports the manager through that.
    struct Builder final : Engine::Behaviour {
        SkinManager** added = nullptr;
        void Start() override { *added = &SkinContent::AddSkinManager(Engine::CreateObject("SkinManager")); }
    };
    // The target has to be set before the step, because Start writes through it.
    holder.AddComponent<Builder>().added = &added;
    engine.Step();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->opponentHandSkin && added->opponentCardSkin);
    EXPECT_EQ(added->opponentHandSkin->skinType, Skin::SkinType::HAND);
    EXPECT_EQ(added->opponentCardSkin->skinType, Skin::SkinType::CARD);
    EXPECT_EQ(engine.Log().Count(Engine::LogType::Error), 0U) << engine.Log().Dump();
}

TEST(SkinContent, FaultsOfAResourceAreNamedAndLeaveDefaults)
{
    Engine::TestContent content;
    // Each bad value sits in a different field, while "skinType" and "value" are valid, so the
    // expected faults map one to one onto fields. The file name has the .json ending but Load is
    // given the name without it.
    content.Write("Test/skins.json", R"({"skinnedObjects": [{"type": "FOOT", "skins": [
        {"ID": "x", "skinType": "HAND", "icon": "Test/none", "material": {"texture": "Test/none", "color": "pink!"},
         "unlockMethod": "BARTER", "value": 3, "specialAbility": "FLIGHT"}]}]})");
    // An array that is never closed, so parsing itself fails.
    content.Write("Test/broken.json", "[1, 2");
    Engine::TestEngine engine;
    Strings faults;
    const std::vector<SkinManager::skinnedObject> lists = SkinContent::Load("Test/skins", faults);
    ASSERT_EQ(lists.size(), 1U);
    ASSERT_EQ(lists[0].skins.size(), 1U);
    // An unknown method falls back to COINS and the valid value 3 is kept: a fault does not drop
    // the skin or its other fields.
    EXPECT_EQ(lists[0].skins[0].unlockMethod, Method::COINS);
    EXPECT_EQ(lists[0].skins[0].value, 3);
    // The whole vector is compared, so order counts: the list's own fault first, then the skin's
    // in the order icon, texture, colour, unlock method, ability.
    EXPECT_EQ(faults,
              (Strings{"list 0: no skin type \"FOOT\"", "skin \"x\": no icon \"Test/none\"",
                       "skin \"x\": no texture \"Test/none\"", "skin \"x\": \"pink!\" is not a colour",
                       "skin \"x\": no unlock method \"BARTER\"", "skin \"x\": no special ability \"FLIGHT\""}));
    faults.clear();
    EXPECT_TRUE(SkinContent::Load("Test/broken", faults).empty());
    ASSERT_EQ(faults.size(), 1U);
    // A starts-with test: searching backwards from position 0 can match at 0 or not at all. The
    // text after the prefix is left open.
    EXPECT_EQ(faults[0].rfind("resource \"Test/broken\": ", 0), 0U) << faults[0];
    faults.clear();
    EXPECT_TRUE(SkinContent::Load("Test/absent", faults).empty());
    EXPECT_EQ(faults, Strings{"resource \"Test/absent\" is missing"});
}

// One way to break the standard lists, with the faults it must cause in order.
struct ValidateCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture anything.
    void (*breakLists)(std::vector<SkinManager::skinnedObject>&);
    Strings faults;
};

class SkinContentValidate : public testing::TestWithParam<ValidateCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(SkinContentValidate, NamesEveryBrokenRule)
{
    // Built anew for each case, so one case's damage cannot reach another.
    std::vector<SkinManager::skinnedObject> lists = SkinWorld::StandardLists();
    GetParam().breakLists(lists);
    EXPECT_EQ(SkinContent::Validate(lists), GetParam().faults);
}

// "Swapped" yields two faults rather than one per skin, because the skins move along with their
// list and still match its type. "IdInBothLists" renames "back_neon" to an id of the hand list,
// which shows that ids must be unique across both lists.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinContentValidate,
    testing::Values(ValidateCase{"Standard", [](auto&) {}, {}},
                    ValidateCase{"NoCardList",
                                 [](auto& lists) { lists.pop_back(); },
                                 {"list 1 is missing: the CARD skins go there"}},
                    ValidateCase{"EmptyHands", [](auto& lists) { lists[0].skins.clear(); }, {"list 0 holds no skin"}},
                    ValidateCase{"Swapped",
                                 [](auto& lists) { std::swap(lists[0], lists[1]); },
                                 {"list 0 must be the HAND list", "list 1 must be the CARD list"}},
                    ValidateCase{"IdInBothLists",
                                 [](auto& lists) { lists[1].skins[2].ID = "hand_robot"; },
                                 {"skin id \"hand_robot\" is used twice"}},
                    ValidateCase{"BackInTheHandList",
                                 [](auto& lists) {
                                     // The id is new and goes at the end, so the wrong type is the
                                     // one rule broken.
                                     lists[0].skins.push_back(
                                         SkinWorld::MakeSkin("back_lost", Skin::SkinType::CARD, Method::COINS));
                                 },
                                 {"skin \"back_lost\" is not of its list's type HAND"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
