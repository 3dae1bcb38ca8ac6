/*
 * Builds the launch, game and shop scenes in a test engine and inspects the resulting objects:
 * which exist, in what order, and whether the references between them are set. Most tests look at
 * a scene without stepping a frame, so a failure points at the builder and not at later behaviour.
 * In the shop scene the SimpleStageManager is the way in: its four stages each give a scene root
 * and a logic component, and the tests follow those to the screens, models and cameras. The last
 * suite also steps frames, to see the achievements switched on or off by a remote parameter.
 */
#include "app/Scenes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScratchCard.h"
#include "engine/ui/ScratchCardManager.h"
#include "engine/world/Camera.h"
#include "engine/world/LayerMask.h"
#include "engine/world/MeshRenderer.h"
#include "game/cards/achievements/Achievement.h"
#include "game/cards/achievements/AchievementManager.h"
#include "game/cards/achievements/AchievementNotifications.h"
#include "game/cards/achievements/AchievementScreen.h"
#include "game/cards/achievements/CardAchievementHelper.h"
#include "game/cards/achievements/UIAchievementButton.h"
#include "game/cards/booster/BoxCard.h"
#include "game/cards/booster/SelectCardsGame.h"
#include "game/cards/booster/SelectableCardPacketDisplay.h"
#include "game/cards/booster/UISelectCardScreen.h"
#include "game/cards/content/CardSceneBuilder.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/model/CardInstanceData.h"
#include "game/cards/opening/CardPacketOpener.h"
#include "game/cards/opening/UIOpenPacketScreen.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/cards/sets/SetCard.h"
#include "game/cards/sets/UILevelCompleteScreen.h"
#include "game/cards/sets/UILevelSetDisplay.h"
#include "game/cards/shop/CardPacket.h"
#include "game/cards/shop/CardPacketDisplay.h"
#include "game/cards/shop/ShopGame.h"
#include "game/cards/shop/ShopKeeperIK.h"
#include "game/cards/shop/ShopShelf.h"
#include "game/cards/shop/UIShopScreen.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/cards/viewer/CardViewer.h"
#include "game/cards/viewer/UIViewCardsScreen.h"
#include "game/cards/vip/UIVIPOffer.h"
#include "game/foundation/hooks/UpwardHook.h"
#include "game/foundation/launch/AppLaunchController.h"
#include "game/foundation/minigames/MiniGameObjectTransition.h"
#include "game/foundation/minigames/TransitionFlight.h"
#include "game/foundation/notifications/NotificationManager.h"
#include "game/foundation/parameters/RemoteParameterManager.h"
#include "game/foundation/scene/OpponentManager.h"
#include "game/foundation/settings/UIRatingScreen.h"
#include "game/foundation/settings/UISettingsScreen.h"
#include "game/foundation/sound/UIHapticsButton.h"
#include "game/foundation/stages/SimpleStageManager.h"
#include "game/foundation/studio/SDKManager.h"
#include "game/trade/currency/UIMoney.h"
#include "game/trade/overlay/UIHUD.h"
#include "game/trade/props/SimpleSwipeManager.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::GameObject;
using Strings = std::vector<std::string>;

// The builders run outside a frame here: their objects exist as authored, before any creation hook.
class ScenesTest : public testing::Test {
protected:
    // The engine member is constructed before this body runs, so the scenes are registered with a
    // living engine. GoogleTest makes a new fixture for each test, so each one starts with its own
    // engine.
    ScenesTest() { App::RegisterScenes(); }

    template <class T>
    static T& Only()
    {
        // The true argument includes inactive objects, which matters because the shop's stage
        // roots are built hidden. The count also catches a second copy of something that should
        // exist once, so calling this without using the result is a test in itself.
        const std::vector<T*> found = Engine::FindObjectsOfType<T>(true);
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }

    Engine::TestEngine engine;
};

TEST_F(ScenesTest, LaunchSceneComesFirstAndWaitsForTheGameScene)
{
    EXPECT_EQ(Engine::SceneManager::sceneCountInBuildSettings(), 4);
    App::BuildLaunchScene();
    auto& controller = Only<Game::AppLaunchController>();
    EXPECT_EQ(controller.maximumLoadingTime, 6.5f);
    EXPECT_TRUE(controller.loadingBar);
    EXPECT_TRUE(controller.debugPanel);
    EXPECT_TRUE(controller.debugLog);
    // The controller keeps the path as text, so nothing but this comparison and the load below
    // ties it to the scene that was registered.
    EXPECT_EQ(controller.gameScene.scenePath, App::SceneNames::kGamePath);
    (void)Only<Drosk::Core::SDKManager>();
    // The path names the registered game scene: a load by it finds the scene.
    EXPECT_NE(Engine::SceneManager::LoadSceneAsync(controller.gameScene.scenePath), nullptr);
}

TEST_F(ScenesTest, GameSceneBuildsItsManagersInOrder)
{
    App::BuildGameScene();
    Strings roots;
    for (const GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        roots.push_back(root->name);
    // The whole list is compared, so a new, missing, renamed or moved root object fails here.
    // Whoever changes the game scene's roots on purpose has to update this order too.
    EXPECT_EQ(roots, (Strings{"UILevelCompleteScreen", "EventSystem", "OpponentManager", "GlobalScene",
                              "RemoteParameterManager", "SoundManager", "DailyRewardManager", "NotificationManager",
                              "AdVariantDatabase", "SkinManager", "CardDatabase", "GameBalance",
                              "LevelProgressionManager", "CardGameManager"}));
    EXPECT_FALSE(Only<Game::RemoteParameterManager>().remoteParameters.empty());
    EXPECT_GE(Only<Game::NotificationManager>().notificiations.size(), 3u);
}

TEST_F(ScenesTest, GameSceneCoversSwitchesWithTheLoadingOverlaysAndPaysInTheSoftCurrency)
{
    App::BuildGameScene();
    auto& screen = Only<Game::UILevelCompleteScreen>();
    // Each reference is reduced to whether it is set. A failure does not say which one is missing,
    // so count along the list when one appears.
    for (bool wired : {bool(screen.loading), bool(screen.loadingLabel), bool(screen.tradingBanner),
                       bool(screen.opponentNameLabel), bool(screen.flagImage), bool(screen.opponentHandAnim),
                       bool(screen.collectButton), bool(screen.total), bool(screen.panel)})
        EXPECT_TRUE(wired);
    EXPECT_FALSE(screen.loading->activeSelf());  // until the root's first switch shows it
    // The state is looked up by name on layer 0, so the animator's controller and the screen's
    // constant have to agree on that name.
    EXPECT_TRUE(screen.opponentHandAnim->HasState(0, Game::UILevelCompleteScreen::kThumbUpState));
    const auto& partners = Only<Game::OpponentManager>();
    EXPECT_FALSE(partners.names.empty());
    EXPECT_FALSE(partners.flags.empty());
    Game::ICurrencies* currencies = Game::UpwardHook<Game::ICurrencies>::Current();
    ASSERT_NE(currencies, nullptr);
    // The amount is shortened to thousands: 1500 becomes 1.5k, with no trailing zero and no
    // currency sign.
    EXPECT_EQ(currencies->Format(1500, 2, false), "1.5k");
}

TEST_F(ScenesTest, ShopSceneHasFourHiddenStagesWithThePackOpeningAtIndexTwo)
{
    App::BuildShopScene();
    auto& runner = Only<Game::SimpleStageManager>();
    EXPECT_EQ(runner.currentStageIndex, 0);
    // Must be an assertion, because the fixed indexes 0 to 3 used below would run past a shorter
    // list.
    ASSERT_EQ(runner.shopStages.size(), 4u);
    EXPECT_EQ(runner.shopStages[Game::SimpleStageManager::kPackOpeningStage].stageScene->name, "PackOpening");
    for (const auto& stage : runner.shopStages) {
        const GameObject& root = *stage.stageScene;
        EXPECT_FALSE(root.activeSelf()) << root.name;
        // The stage's logic is active from the load, outside every stage root.
        const GameObject& logic = stage.stageManager->gameObject();
        EXPECT_TRUE(logic.activeInHierarchy()) << root.name;
        // Having no parent keeps the logic object active while its stage is hidden: an inactive
        // ancestor would make it inactive in the hierarchy as well.
        EXPECT_EQ(logic.transform().parent(), nullptr) << root.name;
    }
    // The stages hold their logic through a common base type, so the casts check which class sits
    // at each index: shop, booster pick, pack opening, card viewer. Code that addresses a stage by
    // number depends on this order.
    EXPECT_NE(dynamic_cast<Game::ShopGame*>(runner.shopStages[0].stageManager.Get()), nullptr);
    EXPECT_NE(dynamic_cast<Game::SelectCardsGame*>(runner.shopStages[1].stageManager.Get()), nullptr);
    EXPECT_NE(dynamic_cast<Game::CardPacketOpener*>(runner.shopStages[2].stageManager.Get()), nullptr);
    EXPECT_NE(dynamic_cast<Game::CardViewer*>(runner.shopStages[3].stageManager.Get()), nullptr);
}

// The packs of a shop shelf's display, as ids.
Strings PackIds(const Game::CardPacketDisplay& display)
{
    Strings ids;
    for (const Game::CardPacketIDReference& pack : display.availableCardPacks)
        ids.push_back(pack.id);
    return ids;
}

// Whether `model` is a pack model whose three faces take the pack's material.
bool IsPackModel(const Game::CardPacket& model)
{
    Strings faces;
    // Inactive renderers are included because the models stand under hidden stages. The names are
    // compared as a complete ordered list, so an extra renderer or a different child order makes
    // the model fail.
    for (const Engine::MeshRenderer* renderer : model.gameObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        faces.push_back(renderer->gameObject().name);
    return faces == Strings{"Base", "Front", "Top"};
}

TEST_F(ScenesTest, ThePackShopHasItsSevenShelvesInOrderEachWithItsPackInBothLooks)
{
    App::BuildShopScene();
    auto& runner = Only<Game::SimpleStageManager>();
    const GameObject& root = *runner.shopStages[0].stageScene;
    EXPECT_EQ(root.name, "Shop");
    Strings shelves;
    // The components come back in hierarchy order, and the comparison after the loop relies on
    // that to check the order of the shelves.
    for (const Game::ShopShelf* shelf : root.GetComponentsInChildren<Game::ShopShelf>(true)) {
        const GameObject& object = shelf->gameObject();
        shelves.push_back(object.name);
        const auto* display = object.GetComponent<Game::CardPacketDisplay>();
        ASSERT_NE(display, nullptr) << object.name;
        // Exactly one pack per shelf is asserted first, since the next line reads element 0. The
        // name is built from it: the pack Starter must stand on the object "Shelf Starter".
        ASSERT_EQ(PackIds(*display).size(), 1u) << object.name;
        EXPECT_EQ(object.name, "Shelf " + PackIds(*display)[0]);                        // its own pack
        EXPECT_NE(object.GetComponent<Engine::BoxCollider>(), nullptr) << object.name;  // taps find it
        EXPECT_TRUE(shelf->BG && shelf->Inner) << object.name;
        EXPECT_NE(object.GetComponentInChildren<Engine::Outline>(true), nullptr) << object.name;
        EXPECT_TRUE(display->uiPrice) << object.name;
        // Without these two checks an empty list would pass, because the loop below would have no
        // model to look at.
        EXPECT_FALSE(display->cards.empty());
        EXPECT_FALSE(display->cardsAlt.empty());
        for (const auto& models : {display->cards, display->cardsAlt}) {
            for (const Engine::Ref<Game::CardPacket>& model : models)
                EXPECT_TRUE(model && IsPackModel(*model)) << object.name;
        }
    }
    EXPECT_EQ(shelves, (Strings{"Shelf Starter", "Shelf Bronze", "Shelf Silver", "Shelf Ruby", "Shelf Sapphire",
                                "Shelf Diamond", "Shelf IAP"}));

    // The shopkeeper turns its head by its animator's inverse-kinematics pass.
    auto& keeper = Only<Game::ShopKeeperIK>();
    EXPECT_TRUE(keeper.transform().IsChildOf(root.transform()));
    const Engine::Animator* animator = keeper.gameObject().GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->runtimeAnimatorController->layers()[0].iKPass);
    ASSERT_TRUE(animator->avatar);
    // The avatar maps the head bone to the path "Head", and the same path must lead to a child of
    // the keeper. If one of the two were renamed alone, the bone would point at nothing.
    EXPECT_EQ(animator->avatar->BonePath(Engine::HumanBodyBones::Head), std::optional<std::string_view>("Head"));
    EXPECT_NE(keeper.transform().Find("Head"), nullptr);

    // The shop screen over them: the buy button, greyed until a shelf is chosen, and every field.
    auto& screen = Only<Game::UIShopScreen>();
    EXPECT_TRUE(screen.transform().IsChildOf(root.transform()));
    EXPECT_FALSE(screen.startHidden);
    EXPECT_FALSE(screen.buyButton->interactable);
    EXPECT_EQ(screen.buyButton->gameObject().GetComponentInChildren<Engine::Text>(true)->text, "Buy");
    EXPECT_TRUE(screen.rvButton && screen.battleButton && screen.TitleBg && screen.firstTimeHelp &&
                screen.firstTimeVIPHelp && screen.uiCardStats && screen.buttonCoinIcon && screen.PackTitle &&
                screen.ShinyChance && screen.RareChance && screen.FirstEdChance);
    // As a child of the button, the coin icon moves and hides together with it.
    EXPECT_TRUE(screen.buttonCoinIcon->transform().IsChildOf(screen.buyButton->transform()));
    // The binder's button sits in the main overlay's row of buttons.
    EXPECT_NE(Only<Game::UIHUD>().transform().Find("Panel/Buttons/BinderButton"), nullptr);
}

TEST_F(ScenesTest, TheBoosterPickHoldsTheBoxWithSixBoostersOfEachLookAndTheHandSweepsAlongThem)
{
    App::BuildShopScene();
    auto& runner = Only<Game::SimpleStageManager>();
    const GameObject& root = *runner.shopStages[1].stageScene;
    EXPECT_EQ(root.name, "BoosterPick");
    auto& stage = Only<Game::SelectCardsGame>();
    ASSERT_TRUE(stage.box);
    const Game::SelectableCardPacketDisplay& box = *stage.box;
    EXPECT_TRUE(box.transform().IsChildOf(root.transform()));
    EXPECT_TRUE(box.box && box.IAPbox);
    // Both boxes are built, but the IAP one begins switched off, so the ordinary box is the one in
    // view at first.
    EXPECT_FALSE(box.IAPbox->activeSelf());
    ASSERT_TRUE(stage.handAnim);
    // The animator and the hand that the display refers to must be the same object; otherwise the
    // pointing pose would play on something other than the hand that moves.
    EXPECT_EQ(&stage.handAnim->gameObject(), box.selectionHand.Get());
    // FindStateIndex gives -1 for an unknown state, so this makes sure that "Point" exists on
    // layer 0.
    EXPECT_NE(stage.handAnim->runtimeAnimatorController->FindStateIndex(0, "Point"), -1);
    // Each pass pairs the boosters of one look with that look's pack models, so both looks are
    // held to the same rules.
    for (const auto& [boosters, models] :
         {std::pair{box.boxCards, box.cards}, std::pair{box.boxCardsAlt, box.cardsAlt}}) {
        ASSERT_EQ(boosters.size(), 6u);
        // Both lists are indexed with the same i below, so both sizes are asserted before the
        // loop.
        ASSERT_EQ(models.size(), 6u);
        for (std::size_t i = 0; i < boosters.size(); ++i) {
            // Each booster is a pack model the display start gives a pack, resting where it stands.
            EXPECT_EQ(&boosters[i]->gameObject(), &models[i]->gameObject());
            EXPECT_TRUE(IsPackModel(*models[i]));
            // The resting place is stored in local space, hence the local position here. The sweep
            // checks that follow use the world position.
            EXPECT_EQ(boosters[i]->transform().localPosition(), boosters[i]->originalPosition);
            const Engine::Vector3 at = boosters[i]->transform().position();
            // The sweep has to begin left of each booster and end right of it, strictly, or a
            // booster at the edge would not be passed.
            EXPECT_LT(box.startPoint.x, at.x);
            EXPECT_GT(box.endPoint.x, at.x);
            // The hand passes within the selection radius of each, in squared distance.
            const Engine::Vector3 above{at.x, box.startPoint.y, box.startPoint.z};
            // The point has the booster's x, so just the offset in y and z remains. The radius is
            // compared with a squared distance, and a quarter of it means half the reach: with a
            // radius of 1, the squared distance may be 0.25, which is 0.5 away where 1 would still
            // count. That leaves room for a hand that is not exactly above.
            EXPECT_LE((above - at).sqrMagnitude(), box.selectionRadius / 4);
        }
    }
    auto& screen = Only<Game::UISelectCardScreen>();
    EXPECT_TRUE(screen.transform().IsChildOf(root.transform()));
    ASSERT_TRUE(screen.selectButton && screen.help);
    EXPECT_EQ(screen.selectButton->gameObject().GetComponentInChildren<Engine::Text>(true)->text, "Select");
}

TEST_F(ScenesTest, ThePackOpeningIsWiredToItsSceneTheSharedSwipesAndTheMainCamera)
{
    App::BuildShopScene();
    auto& runner = Only<Game::SimpleStageManager>();
    // A stage holding another kind of logic makes the cast give null, which the assertion below
    // catches before any field is read.
    const auto* opener = dynamic_cast<Game::CardPacketOpener*>(
        runner.shopStages[Game::SimpleStageManager::kPackOpeningStage].stageManager.Get());
    ASSERT_NE(opener, nullptr);
    const GameObject& root = *runner.shopStages[Game::SimpleStageManager::kPackOpeningStage].stageScene;
    // The swipes come from the scene's single swipe manager, the same object the card viewer is
    // checked against, so both stages read one source of input.
    EXPECT_EQ(opener->upSwipe.Get(), &Only<Game::SimpleSwipeManager>());
    EXPECT_TRUE(opener->cam->gameObject().CompareTag("MainCamera"));
    EXPECT_NE(opener->cam->gameObject().GetComponent<Engine::Camera>(), nullptr);
    // Every reference of the scene is set and lies below the stage's root, but the camera and the unused ones.
    auto below = [&root](const Engine::Component* part) {
        // A missing part yields false instead of being followed, so one expectation covers both an
        // unset reference and one placed outside the stage.
        return part != nullptr && part->transform().IsChildOf(root.transform());
    };
    for (const Engine::Component* part : std::vector<const Engine::Component*>{
             opener->firstCard.Get(), opener->firstCardAlt.Get(), opener->lastCard.Get(), opener->cardAnimator.Get(),
             opener->cardAnimatorAlt.Get(), opener->handAnimator.Get(), opener->handAnimatorAlt.Get(),
             opener->cardPacket.Get(), opener->cardPacketAlt.Get(), opener->leftOpeningMask.Get(),
             opener->rightOpeningMask.Get(), opener->starParticles.Get(), opener->movingStarParticles.Get(),
             opener->movingStarParticlesStart.Get(), opener->movingStarParticlesEnd.Get(), opener->openMask.Get()}) {
        EXPECT_TRUE(below(part));
    }
    EXPECT_TRUE(opener->rightHand->transform().IsChildOf(root.transform()));
    ASSERT_EQ(opener->openingEffects.size(), 3u);
    // The three effects are listed by rising threshold. The values are exact float literals and
    // are compared without a tolerance, so retuning one means changing it here too.
    EXPECT_EQ(opener->openingEffects[0].threshHold, 0.2f);
    EXPECT_EQ(opener->openingEffects[1].threshHold, 0.5f);
    EXPECT_EQ(opener->openingEffects[2].threshHold, 0.8f);
    // The pack a player tears is the vertical model, found by its name; the booster pick's carry can land on it.
    EXPECT_EQ(opener->cardPacket->gameObject().name, "FullCardPack");
    EXPECT_NE(opener->cardPacket->gameObject().GetComponent<Engine::BoxCollider>(), nullptr);
    const auto* screen = root.GetComponentInChildren<Game::UIOpenPacketScreen>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->helpSwipeRight && screen->helpSwipeDown && screen->helpSwipeUp);
}

TEST_F(ScenesTest, TheCardViewerIsWiredToItsSceneTheSharedSwipesAndTheMainCamera)
{
    App::BuildShopScene();
    auto& runner = Only<Game::SimpleStageManager>();
    // The viewer's stage is addressed by the plain number 3 below, so the size is asserted first.
    ASSERT_EQ(runner.shopStages.size(), 4u);
    const auto* viewer = dynamic_cast<Game::CardViewer*>(runner.shopStages[3].stageManager.Get());
    ASSERT_NE(viewer, nullptr);
    const GameObject& root = *runner.shopStages[3].stageScene;
    EXPECT_EQ(root.name, "CardViewer");
    EXPECT_EQ(viewer->swipeManager.Get(), &Only<Game::SimpleSwipeManager>());
    EXPECT_TRUE(viewer->cam->gameObject().CompareTag("MainCamera"));
    for (const Engine::Component* part : std::vector<const Engine::Component*>{
             viewer->templateCardOne->GetComponentInChildren<Game::Card>(true), viewer->cardsTransform.Get(),
             viewer->anim.Get(), viewer->starParticles.Get(), &viewer->hand->transform()}) {
        // Stops the test at an unset part, since the next line follows the pointer and also uses
        // it to name the object on failure.
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->transform().IsChildOf(root.transform())) << part->gameObject().name;
    }
    // The alternative look's template is a template's own prototype, outside every scene.
    EXPECT_NE(viewer->templateCardOneAlt->GetComponentInChildren<Game::Card>(true), nullptr);
    // The layer is resolved from its name and compared with the one on the template's card. If the
    // card stood on a different layer, code that selects by the viewer's layer name would pass it
    // by.
    EXPECT_EQ(Engine::LayerMask::NameToLayer(Game::CardViewer::kViewCardsLayer),
              viewer->templateCardOne->GetComponentInChildren<Game::Card>(true)->gameObject().layer);
    // One state for each pairing of shiny and first edition: neither, shiny alone, first edition
    // alone, and both.
    for (const char* state : {"NormalCard", "Shiny", "FirstEdition", "ShinyFirstEdition"})
        EXPECT_TRUE(viewer->anim->HasState(0, state)) << state;

    const auto* screen = root.GetComponentInChildren<Game::UIViewCardsScreen>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->startHidden);
    for (bool wired : {bool(screen->sellButton), bool(screen->tryAgainButton), bool(screen->valueText),
                       bool(screen->totalText), bool(screen->cardNumberCurrent), bool(screen->cardNumberTotal),
                       bool(screen->help), bool(screen->completionSlider), bool(screen->panel)})
        EXPECT_TRUE(wired);
    // The field is named for selling, but the label the player reads is "Continue". Look for the
    // field name in code and for the label on the screen.
    EXPECT_EQ(screen->sellButton->GetComponentInChildren<Engine::Text>(true)->text, "Continue");
    EXPECT_EQ(screen->tryAgainButton->GetComponentInChildren<Engine::Text>(true)->text, "Try again");
}

TEST_F(ScenesTest, ShopSceneHoldsTheVipOfferWithBothLooksAndTheirScratchSurfaces)
{
    App::BuildShopScene();
    auto& offer = Only<Game::UIVIPOffer>();
    // Unlike the shop and viewer screens, the offer starts hidden although the scene already
    // contains it.
    EXPECT_TRUE(offer.startHidden);
    for (bool wired :
         {bool(offer.cardToOffer), bool(offer.cardToOfferAlt), bool(offer.rvButton), bool(offer.loseItButton),
          bool(offer.scratchClaimButton), bool(offer.boxBG), bool(offer.boxBGInner), bool(offer.titleText),
          bool(offer.scratchCard), bool(offer.scratchCardAlt), bool(offer.scratchCardManager),
          bool(offer.scratchCardAltManager), bool(offer.preScratchcard), bool(offer.scratchWheel), bool(offer.panel)})
        EXPECT_TRUE(wired);
    // Each look has its own scratch surface and its own manager. Crossed references would still
    // count as set in the loop above, so the pairs are compared here one by one.
    EXPECT_EQ(offer.scratchCardManager->card.Get(), offer.scratchCard.Get());
    EXPECT_EQ(offer.scratchCardAltManager->card.Get(), offer.scratchCardAlt.Get());
    // The two surfaces sit under different parents, so each belongs to a separate branch of the
    // offer.
    EXPECT_NE(offer.scratchCard->transform().parent(), offer.scratchCardAlt->transform().parent());
    EXPECT_NE(offer.rvButton->GetComponentInChildren<Engine::Text>(true), nullptr);
    // The offered card is drawn by a camera of its own into the picture on the offer.
    const auto* picture = offer.panel->transform().Find("CardPicture");
    ASSERT_NE(picture, nullptr);
    const auto* image = picture->gameObject().GetComponent<Engine::RawImage>();
    ASSERT_NE(image, nullptr);
    bool drawn = false;
    // A camera counts only if it has a target texture. Without that test, a camera drawing to the
    // screen and a picture with no texture would both hold null and pass as a match.
    for (const Engine::Camera* camera : Engine::FindObjectsOfType<Engine::Camera>(true))
        drawn = drawn || (camera->targetTexture != nullptr && camera->targetTexture == image->texture);
    EXPECT_TRUE(drawn);
}

TEST_F(ScenesTest, EveryCarryMarkerFindsItsCounterpartInTheNextStage)
{
    App::BuildShopScene();
    auto& runner = Only<Game::SimpleStageManager>();
    // Each stage is compared with the one after it, so with four stages i runs from 0 to 2 and the
    // last has no partner. Writing i + 1 on the left also avoids subtracting from an unsigned
    // size, which would wrap around for an empty list. The two checks at the end show that any
    // markers met here belong to the pack opening.
    for (std::size_t i = 0; i + 1 < runner.shopStages.size(); ++i) {
        GameObject& root = *runner.shopStages[i].stageScene;
        for (auto* marker : root.GetComponentsInChildren<Game::MiniGameObjectTransition>(true)) {
            EXPECT_EQ(marker->transitionDelay, 0.0f);
            EXPECT_EQ(marker->transitionTime, 0.5f);
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. A marker in the pack opening must have a target starting with
            // "PackOpening/", its own root's name, even though the target is then looked for in
            // the next stage.
            EXPECT_EQ(marker->targetObject.rfind(root.name + "/", 0), 0u) << marker->targetObject;
            std::vector<GameObject*> next;
            const Engine::Transform& nextRoot = runner.shopStages[i + 1].stageScene->transform();
            // Just the direct children of the next root are collected, so the lookup is given the
            // top level of that stage and not the root itself.
            for (int child = 0; child < nextRoot.childCount(); ++child)
                next.push_back(&nextRoot.GetChild(child)->gameObject());
            EXPECT_NE(Game::FindTransitionTarget(marker->targetObject, marker->gameObject(), next), nullptr)
                << marker->targetObject;
        }
    }
    // The shop and the booster pick carry nothing: the picked booster flies on only with a mini-game manager, which
    // the live flow has none of.
    EXPECT_TRUE(runner.shopStages[0].stageScene->GetComponentsInChildren<Game::MiniGameObjectTransition>(true).empty());
    EXPECT_TRUE(runner.shopStages[1].stageScene->GetComponentsInChildren<Game::MiniGameObjectTransition>(true).empty());
}

TEST_F(ScenesTest, ShopSceneHoldsTheSettingsScreenAndTheRatingPrompt)
{
    App::BuildShopScene();
    auto& settings = Only<Game::UISettingsScreen>();
    EXPECT_TRUE(settings.muteButton);
    EXPECT_TRUE(settings.panel);
    // Another prefix test: the address has to begin with the secure scheme, and the rest of it is
    // left open.
    EXPECT_EQ(settings.links.privacyPolicyUrl.rfind("https://", 0), 0u);
    (void)Only<Game::UIHapticsButton>();
    auto& rating = Only<Game::UIRatingScreen>();
    // Taking the application's own identifier keeps the rating prompt pointed at this application
    // if the identifier is ever changed.
    EXPECT_EQ(rating.googlePlayID, Engine::Application::identifier());
    EXPECT_EQ(rating.filledStars.size(), 5u);
    EXPECT_TRUE(rating.stars);
    EXPECT_TRUE(rating.rateButton);
    EXPECT_TRUE(rating.laterButton);
}

TEST_F(ScenesTest, ShopSceneHoldsTheCardSetScreenTheAchievementsAndTheMoney)
{
    App::BuildShopScene();
    auto& sets = Only<Game::UILevelSetDisplay>();
    for (bool wired : {bool(sets.setCardTemplate), bool(sets.salePrice), bool(sets.Title), bool(sets.TitleEmboss),
                       bool(sets.saleButton), bool(sets.saleRVButton), bool(sets.getNowButton), bool(sets.panel)})
        EXPECT_TRUE(wired);
    EXPECT_TRUE(sets.setCardTemplate->card && sets.setCardTemplate->cardAlt && sets.setCardTemplate->unownedCard);
    // The template is kept inactive, so it does not appear as a card of its own in the set.
    EXPECT_FALSE(sets.setCardTemplate->gameObject().activeSelf());

    auto& achievements = Only<Game::AchievementManager>();
    Strings ids;
    for (const auto& achievement : achievements.achievements)
        ids.push_back(achievement->ID);
    // The order counts beyond this test: the switch test below takes the last achievement and
    // expects it to advance with one opened card. Adding one after "collector" would change what
    // that test measures.
    EXPECT_EQ(ids,
              (Strings{"flame_shiny", "infernox", "third_generation", "first_editions", "rare_finds", "collector"}));
    // Six helpers for the six achievements listed above. An achievement added without its helper,
    // or the reverse, shows up as a difference between the two checks.
    EXPECT_EQ(Engine::FindObjectsOfType<Game::CardAchievementHelper>(true).size(), 6u);
    EXPECT_TRUE(Only<Game::AchievementNotifications>().achievementDisplayObject);
    auto& list = Only<Game::AchievementScreen>();
    EXPECT_TRUE(list.achievementTemplate && list.layoutGroup && list.scrollRect);
    EXPECT_TRUE(Only<Game::UIAchievementButton>().text);
    (void)Only<Game::UIMoney>();
}

struct SwitchCase {
    const char* name;
    bool useAchievements;
};

// A separate fixture, because these cases take a parameter and set up the managers themselves. It
// does not register the scenes, as the shop is built here by a direct call and not loaded by path.
class ShopAchievementsTest : public testing::TestWithParam<SwitchCase> {
protected:
    Engine::TestEngine engine;
};

TEST_P(ShopAchievementsTest, TheAchievementsAreThereAndCountOnlyWithTheirSwitch)
{
    // Created with false and activated only after the records are filled, so the object does not
    // go active with an empty list or with the switch still at its loaded value.
    Engine::GameObject& parameters = engine.CreateObject("RemoteParameterManager", false);
    auto& records = parameters.AddComponent<Game::RemoteParameterManager>();
    records.remoteParameters = Game::RemoteParameterManager::LoadRecords();
    // Taken by reference, so the change lands in the stored records. If no record had this id,
    // both cases would run with the same setting, and since they expect opposite results, one of
    // them would fail.
    for (auto& record : records.remoteParameters) {
        if (record.id == "useAchievements") record.boolValue = GetParam().useAchievements;
    }
    parameters.SetActive(true);
    // Comes after the parameters are active and before the shop is built. Moving it, or the shop,
    // above the override could let something read the switch too early.
    Game::CardSceneBuilder::AddManagers();
    App::BuildShopScene();
    // The frames let the start-up code run, which the scene tests above deliberately leave out.
    // The active states checked below are the outcome of that code and not of the builder alone.
    engine.StepFrames(3);

    // The search includes inactive objects, because in the Off case the achievements are expected
    // to be switched off. Without the true argument the search would miss them, and there would be
    // nothing to dereference.
    const auto& achievements = *Engine::FindObjectOfType<Game::AchievementManager>(true);
    const Engine::Button& button =
        *Engine::FindObjectOfType<Game::UIAchievementButton>(true)->gameObject().GetComponent<Engine::Button>();
    EXPECT_EQ(achievements.gameObject().activeSelf(), GetParam().useAchievements);
    EXPECT_EQ(button.gameObject().activeSelf(), GetParam().useAchievements);
    EXPECT_EQ(Engine::FindObjectOfType<Game::AchievementNotifications>(true)->gameObject().activeSelf(),
              GetParam().useAchievements);
    EXPECT_EQ(Engine::FindObjectOfType<Game::AchievementScreen>(true)->gameObject().activeSelf(),
              GetParam().useAchievements);
    // Read only in the On case. The label shows none reached out of the six achievements the shop
    // scene holds.
    if (GetParam().useAchievements) {
        // Counted also while the overlay keeps the button hidden.
        EXPECT_EQ(Engine::FindObjectOfType<Game::UIAchievementButton>(true)->text->text, "0 / 6");
    }

    // A card is put together by hand, with its packet, its record and its own instance data, so
    // the test can announce an opened card without playing through the shop and the pack opening.
    auto& card = Game::CardViewBuilder::Build(nullptr, "Revealed", Game::CardLayout::Classic);
    const auto& database = *Game::CardDatabase::instance;
    auto instance = std::make_shared<Game::CardInstanceData>();
    instance->SetPacket(database.FindPacket("Starter"));
    card.SetMetaData(database.FindPacket("Starter"), database.FindCard("Embercub"), instance);
    // Raises the event directly on the card game manager, so whatever listens for opened cards
    // reacts before the next line reads the progress.
    Game::CardGameManager::onOpenedCard().Raise(card);
    // The last achievement is "collector". With the switch on, this one card takes its progress
    // from 0 to 1; with it off, the event is still raised, but the progress has to stay at 0.
    EXPECT_EQ(achievements.achievements.back()->currentProgress, GetParam().useAchievements ? 1 : 0);
}

// Both settings run through the same body, so the Off case proves that the switch really disables
// counting and does not merely hide the button.
INSTANTIATE_TEST_SUITE_P(Cases, ShopAchievementsTest, testing::Values(SwitchCase{"On", true}, SwitchCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
