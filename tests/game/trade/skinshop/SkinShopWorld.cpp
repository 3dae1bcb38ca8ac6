/*
 * Assembles a small skin shop in code: a fake ad SDK, the skin manager, a shop manager with a
 * display model and the shop screen with its buttons, tabs and tile lists. The builders wire the
 * fields and listeners that the shop works through, and the constructor then runs a frame so that
 * all of it starts. Tests drive the shop through ShowSkin or the buttons and read the result back
 * from the objects: which action button is active, its label, the visible tiles and the parts of
 * the display model.
 */
#include "tests/game/trade/skinshop/SkinShopWorld.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/MeshRenderer.h"
#include "game/foundation/ads/AdManager.h"
#include "game/foundation/screens/ScreenAnimators.h"
#include "game/trade/skins/CharacterSkin.h"

namespace GameTests {

namespace {

using SkinType = Game::SkinManager::Skin::SkinType;

constexpr const char* kTileTemplate = "TestSkinTile";
constexpr const char* kDisplayTemplate = "TestSkinDisplay";

// Raises the videos needed for "hand_robot" from 3 to 5. Index 2 relies on the order of
// StandardLists.
std::vector<Game::SkinManager::skinnedObject> ShopLists()
{
    auto lists = SkinWorld::StandardLists();
    lists[0].skins[2].value = 5;  // "hand_robot"
    return lists;
}

// Builds one model with a part for each skin type. The part names are what DisplayPart searches
// for, and the slot names let a test tell an undressed slot from a dressed one.
void BuildDisplayModel(Engine::GameObject& root)
{
    for (auto [name, type] : {std::pair{"Hand", SkinType::HAND}, std::pair{"Card", SkinType::CARD}}) {
        Engine::GameObject& part = root.CreateChild(name);
        std::vector<std::shared_ptr<Engine::Material>> slots;
        for (const char* slot : {"template_border", "template_back", "template_face"}) {
            // New materials for each part, so the hand and the card share none.
            slots.push_back(std::make_shared<Engine::Material>());
            slots.back()->name = slot;
        }
        part.AddComponent<Engine::MeshRenderer>().SetSharedMaterials(slots);
        part.AddComponent<Game::CharacterSkin>(type, true, false);
    }
}

void BuildTile(Engine::GameObject& root)
{
    Engine::RectTransform::Require(root);
    root.AddComponent<Engine::Image>();
    auto& button = root.AddComponent<Engine::Button>();
    auto& tile = root.AddComponent<Game::UIShopItem>();
    // The listener holds a raw pointer to the tile, alongside a reference that names the tile as
    // its target.
    button.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(tile), [target = &tile] { target->SelectHero(); });
    tile.icon = Engine::UiKit::AddImage(root, "Icon");
    tile.HelperIcon = Engine::UiKit::AddImage(root, "HelperIcon").gameObject();
}

// A template already known under this name is returned as it is and the builder is ignored, so one
// name must always go with one builder.
std::shared_ptr<Engine::Template> Registered(const char* name, void (*build)(Engine::GameObject&))
{
    if (auto known = Engine::Template::Find(name)) return known;
    return Engine::Template::Register(name, build);
}

// Both tabs run the same toggle, so pressing the tab of the list already open switches away from
// it. The image is returned, not the button, because it is what the shop stores for a tab.
Engine::Image& Tab(Engine::GameObject& bar, const char* name, Game::UIShop& shop)
{
    Engine::Button& tab = Engine::UiKit::AddButton(bar, name);
    tab.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(shop),
                                      [target = &shop] { target->ToggleSkinType(); });
    return *tab.gameObject().GetComponent<Engine::Image>();
}

Game::ShopManager& MakeManager(Engine::TestEngine& engine, Engine::GameObject& place)
{
    auto& manager = engine.CreateObject("ShopManager").AddComponent<Game::ShopManager>();
    const auto model = Registered(kDisplayTemplate, BuildDisplayModel);
    // Both sets share one template, as the model has a part for either type.
    manager.shopSets = {{.skinType = SkinType::HAND, .displayModel = model},
                        {.skinType = SkinType::CARD, .displayModel = model}};
    manager.DisplayModelPos = place.transform();
    return manager;
}

Game::UIShop& MakeShop(Engine::TestEngine& engine)
{
    Engine::GameObject& object = Engine::UiKit::CreateOverlayCanvas("UIShop", 3).gameObject();
    // Kept inactive while its parts are put together, so that the shop does not wake with fields
    // still unset. It is activated once the last field is filled.
    object.SetActive(false);
    Engine::GameObject& panel = Engine::UiKit::Stretch(Engine::UiKit::AddImage(object, "Panel")).gameObject();
    auto& shop = Game::ScreenAnimators::AddScreen<Game::UIShop>(object, "UIShop", panel);
    shop.startHidden = false;  // its buttons take presses without a show first
    shop.buyButton = Engine::UiKit::AddButton(panel, "BuyButton", "");
    Engine::Button& ad = Engine::UiKit::AddButton(panel, "AdButton", "");
    auto& rewarded = ad.gameObject().AddComponent<Game::UIRVButton>();
    // The button has to offer the placement that the shop itself uses for unlocking, so the
    // constant is taken from there.
    rewarded.rewardedVariant = Drosk::Ads::AdVariantReference(Game::UIShop::kUnlockPlacement);
    shop.adButton = rewarded;
    shop.ownedButton = Engine::UiKit::AddButton(panel, "OwnedButton", "");
    shop.dailyRewardButton = Engine::UiKit::AddButton(panel, "DailyRewardButton", "DAILY");
    shop.counterLabel = Engine::UiKit::AddLabel(panel, "Counter", "");
    shop.counterLabelMax = Engine::UiKit::AddLabel(panel, "CounterMax", "");
    Engine::Image& box = Engine::UiKit::AddImage(panel, "DescriptionBox");
    shop.descriptionBox = box.gameObject();
    shop.specialAbilityDescription = Engine::UiKit::AddLabel(box.gameObject(), "Text", "");
    Engine::GameObject& bar = Engine::UiKit::AddImage(panel, "HandAndCardsTabs").gameObject();
    shop.handAndCardsTabs = bar;
    shop.handTabButton = Tab(bar, "HandTab", shop);
    shop.cardTabButton = Tab(bar, "CardTab", shop);
    // The two colours differ, so a test can tell from a tab's image which list is open.
    shop.activeTabColour = {1, 1, 0, 1};
    shop.inactiveTabColour = {0.5f, 0.5f, 0.5f, 1};
    const auto tile = Registered(kTileTemplate, BuildTile);
    // Builds the same tree for both types: a scroll view, its content and one tile in the content
    // as the source for the others.
    for (SkinType type : {SkinType::HAND, SkinType::CARD}) {
        const bool hands = type == SkinType::HAND;
        Engine::GameObject& view =
            Engine::UiKit::AddImage(panel, hands ? "HandScrollView" : "CardScrollView").gameObject();
        Engine::GameObject& content = Engine::UiKit::AddImage(view, "Content").gameObject();
        Engine::RectTransform& place = Engine::RectTransform::Require(content);  // before the image wakes
        // The source tile is itself a child of the content, so whoever counts children there meets
        // it along with the real tiles.
        auto& source = *Engine::Instantiate(*tile, &place).GetComponent<Game::UIShopItem>();
        (hands ? shop.handScrollView : shop.cardScrollView) = view;
        (hands ? shop.handContent : shop.cardContent) = place;
        (hands ? shop.handShopItemTemplate : shop.cardShopItemTemplate) = source;
    }
    shop.shopDisplay = engine.CreateObject("ShopDisplay");
    object.SetActive(true);
    return shop;
}

}  // namespace

// Some members are built from earlier ones: the manager needs displayPlace. The class must
// therefore declare them in this order, because initialisation follows the declarations and not
// this list.
SkinShopWorld::SkinShopWorld(Engine::TestEngine& engine)
    : engine(engine),
      sdk(Lx::FakeLxSDK::Install()),
      parameters(engine),
      skins(engine, ShopLists()),
      displayPlace(engine.CreateObject("DisplayModelPos")),
      manager(MakeManager(engine, displayPlace)),
      shop(MakeShop(engine))
{
    Drosk::Ads::AdManager::SetupPMEvents();
    // The fake reports a rewarded video as ready from the start; a test that needs none has to set
    // this back.
    sdk->rewardedReady = true;
    // Runs one frame, so the objects have started before a test touches them.
    engine.Step();
}

// Picks the first shop set of the skin's own type, so a test needs to give just the id. An unknown
// id fails the test in Find.
void SkinShopWorld::ShowSkin(const std::string& id)
{
    const Skin& skin = skins.Find(id);
    shop.SetShopSet(*manager.FirstSet(skin.skinType), skin);
}

// Finds the action button on show and also checks that there is at most one. With none active the
// result is None; with two the test fails and the later one in the loop is returned.
SkinShopWorld::Action SkinShopWorld::Shown() const
{
    Action shown = Action::None;
    for (Action action : {Action::Buy, Action::Ad, Action::Owned, Action::Daily}) {
        // Asks for the button's own flag, so the answer does not depend on whether the screen
        // around it is active.
        if (!ButtonOf(action).gameObject().activeSelf()) continue;
        EXPECT_EQ(shown, Action::None) << "two action buttons show";
        shown = action;
    }
    return shown;
}

Engine::Button& SkinShopWorld::ButtonOf(Action action) const
{
    switch (action) {
        case Action::Buy:
            return *shop.buyButton;
        case Action::Ad:
            // The ad button is a wrapper component, so the plain button has to be taken out of it.
            return *shop.adButton->button;
        case Action::Owned:
            return *shop.ownedButton;
        // Stands for Daily, but None ends up here too, so a caller should rule out None first.
        default:
            return *shop.dailyRewardButton;
    }
}

// Reads the first text found below the button. The result is dereferenced unchecked, so the button
// must have a label, which may be empty.
std::string SkinShopWorld::Label(Action action) const
{
    return ButtonOf(action).gameObject().GetComponentInChildren<Engine::Text>(true)->text;
}

std::vector<std::string> SkinShopWorld::Tiles(SkinType type) const
{
    std::vector<std::string> names;  // a rebuild's old tiles are gone at the end of its frame
    const Engine::Transform& content = type == SkinType::HAND ? *shop.handContent : *shop.cardContent;
    for (int i = 0; i < content.childCount(); ++i) {
        const Engine::GameObject& tile = content.GetChild(i)->gameObject();
        // Hidden tiles are left out, and the remaining names keep the order of the children, so a
        // test can compare the order of the list as well.
        if (tile.activeSelf()) names.push_back(tile.name);
    }
    return names;
}

// Returns null both before the shop has made its model and for a name that is not a part, so tests
// that dereference the result must refresh the shop first.
Engine::GameObject* SkinShopWorld::DisplayPart(const char* name) const
{
    Engine::GameObject* model = manager.currentDisplayModel.Get();
    if (model == nullptr) return nullptr;
    Engine::Transform* part = model->transform().Find(name);
    return part != nullptr ? &part->gameObject() : nullptr;
}

}  // namespace GameTests
