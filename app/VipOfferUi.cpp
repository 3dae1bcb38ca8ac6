/*
 * Builds the VIP offer on a canvas of its own and hands its parts to one `Game::UIVIPOffer`. Two
 * card views stand in a studio that a separate camera draws into a texture, and the "CardPicture"
 * image shows that texture inside the offer box. The picture, both scratch surfaces and the
 * mystery cover share one rectangle, so each lies exactly over the one before. The canvas stays
 * inactive while the parts are created and wired.
 */
#include "app/VipOfferUi.h"

#include <memory>

#include "app/SceneUi.h"
#include "app/SceneWorld.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScratchCard.h"
#include "engine/ui/ScratchCardManager.h"
#include "engine/world/LayerMask.h"
#include "engine/world/RenderTexture.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/cards/vip/UIVIPOffer.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

// The offered card is drawn by a camera of its own into a texture that the offer shows: its views stand far off the
// shop's world, on a layer only that camera draws.
constexpr int kVipCardLayer = 12;
constexpr const char* kVipCardLayerName = "VipCard";
constexpr Engine::Vector3 kStudioPosition{200, 0, 0};
// The card's picture on the offer, in canvas units (the card's own proportions), and its place in the box.
constexpr Engine::Vector2 kCardArea{504, 704};
// Shared by the wheel and everything `OnCard` places, so changing it moves the whole stack
// together.
constexpr Engine::Vector2 kCardOffset{0, 60};
constexpr Engine::Color kDim{0.0f, 0.0f, 0.0f, 0.65f};
constexpr Engine::Color kMystery{0.36f, 0.22f, 0.55f, 1.0f};
// Each scratch surface has its own cover colour: this one goes to "ScratchCard", the next to
// "ScratchCardAlt".
constexpr Engine::Color kCover{0.72f, 0.72f, 0.76f, 1.0f};
constexpr Engine::Color kCoverAlt{0.8f, 0.7f, 0.45f, 1.0f};

// Fills the offer's two card slots and returns the texture their camera draws into, so the offer
// must exist first and the caller has to give the result to an image. Both views start inactive,
// and the picture holds no card until one of them is activated.
std::shared_ptr<Engine::RenderTexture> AddCardStudio(Game::UIVIPOffer& offer)
{
    Engine::LayerMask::SetLayerName(kVipCardLayer, kVipCardLayerName);
    Engine::GameObject& studio = Engine::CreateObject("VipCardStudio");
    studio.transform().SetPosition(kStudioPosition);
    offer.cardToOffer =
        Game::CardViewBuilder::Build(&studio.transform(), "VipCard", Game::CardLayout::Classic, kVipCardLayer);
    offer.cardToOfferAlt =
        Game::CardViewBuilder::Build(&studio.transform(), "VipCardAlt", Game::CardLayout::Alternative, kVipCardLayer);
    offer.cardToOffer->gameObject().SetActive(false);
    offer.cardToOfferAlt->gameObject().SetActive(false);
    // `kCardArea` goes to the camera here and to the picture through `OnCard`, which keeps drawing
    // and display at the same proportions, 504 by 704.
    return SceneWorld::AddStudioCamera(studio, "VipCardCamera", {0, 0, -1}, kVipCardLayer,
                                       Game::CardViewBuilder::kCardSize.y / 2, 3, kCardArea);
}

// Gives every layer of the card the same centred rectangle. A layer that has to hide the picture
// should be placed through here, since a smaller or shifted one would leave an edge of the card
// visible before the reveal.
Engine::RectTransform& OnCard(Engine::GameObject& object)
{
    return Engine::UiKit::Place(object, Anchor::MiddleCenter, kCardArea, kCardOffset);
}

// A scratch surface of one look over the card's picture, under a parent of its own with its manager.
Engine::ScratchCardManager& AddScratchSurface(Engine::GameObject& panel, const char* name, Engine::Color cover)
{
    // The manager sits on this parent and the scratchable image on its child, so switching the
    // parent on or off affects both together.
    Engine::GameObject& parent = panel.CreateChild(name);
    Engine::UiKit::Stretch(parent);
    Engine::GameObject& surface = parent.CreateChild("Surface");
    OnCard(surface);
    surface.AddComponent<Engine::RawImage>();
    auto& card = surface.AddComponent<Engine::ScratchCard>();
    card.coverColor = cover;
    auto& manager = parent.AddComponent<Engine::ScratchCardManager>();
    manager.card = card;
    parent.SetActive(false);  // the offer shows the surface of its look when it reveals by scratching
    return manager;
}

}  // namespace

void AddVipOffer()
{
    // One above the wheel canvas's 14, which puts the offer in front when both are showing.
    Engine::GameObject& object = SceneUi::CreateCanvas("UIVIPOffer", 15).gameObject();
    object.SetActive(false);                                                      // wired before the screen wakes
    Engine::GameObject& panel = SceneUi::AddBackdrop(object, kDim).gameObject();  // it takes the taps off the shop
    panel.name = "Panel";

    // Siblings are created from back to front: box, title, wheel, picture, scratch surfaces,
    // cover, then the buttons. Creating one earlier or later changes what it hides.
    Engine::Image& box = Engine::UiKit::AddImage(panel, "BoxBG", SceneUi::kGold);
    Engine::UiKit::Place(box, Anchor::MiddleCenter, {900, 1460}, {0, 0});
    Engine::Image& inner =
        Engine::UiKit::Stretch(Engine::UiKit::AddImage(box.gameObject(), "BoxBGInner", SceneUi::kShade),
                               {.left = 16, .right = 16, .top = 16, .bottom = 16});
    Engine::Text& title =
        SceneUi::AddText(panel, "Title", "Rare Card!", 84, SceneUi::kLight, Anchor::MiddleCenter, {860, 130}, {0, 580});
    title.alignment = Engine::TextAnchor::MiddleCenter;

    Engine::Image& wheel = Engine::UiKit::AddImage(panel, "ScratchWheel", {1.0f, 0.85f, 0.35f, 0.5f});
    Engine::UiKit::Place(wheel, Anchor::MiddleCenter, {720, 720}, kCardOffset);
    // Turned by 45 degrees, the 720-unit square points its corners up, down and sideways. They
    // reach about 509 units from the centre, past the card's half width of 252 and half height of
    // 352, so they show behind it on all four sides.
    wheel.transform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 45));
    Engine::RawImage& picture = panel.CreateChild("CardPicture").AddComponent<Engine::RawImage>();
    OnCard(picture.gameObject());
    Engine::ScratchCardManager& scratch = AddScratchSurface(panel, "ScratchCard", kCover);
    Engine::ScratchCardManager& scratchAlt = AddScratchSurface(panel, "ScratchCardAlt", kCoverAlt);
    Engine::Image& cover = Engine::UiKit::AddImage(panel, "PreScratchCard", kMystery);
    OnCard(cover.gameObject());
    Engine::Text& mark =
        SceneUi::AddText(cover.gameObject(), "Mark", "?", 320, SceneUi::kGold, Anchor::MiddleCenter, {400, 400});
    mark.alignment = Engine::TextAnchor::MiddleCenter;
    // These graphics are only looked at, so pointer hits pass through them to what lies behind;
    // the mark, for one, sits on the cover. The casts give the braced list a single element type,
    // which the loop needs because the pointers are of different classes.
    for (Engine::Graphic* graphic : {static_cast<Engine::Graphic*>(&title), static_cast<Engine::Graphic*>(&wheel),
                                     static_cast<Engine::Graphic*>(&picture), static_cast<Engine::Graphic*>(&mark)})
        graphic->raycastTarget = false;

    auto& offer = Game::ScreenAnimators::AddScreen<Game::UIVIPOffer>(object, "UIVIPOffer", panel);
    // Possible only now that `offer` exists, because the call also stores the two card views in
    // it.
    picture.texture = AddCardStudio(offer);
    offer.boxBG = box;
    offer.boxBGInner = inner;
    offer.titleText = title;
    offer.scratchCard = scratch.card;
    offer.scratchCardManager = scratch;
    offer.scratchCardAlt = scratchAlt.card;
    offer.scratchCardAltManager = scratchAlt;
    offer.preScratchcard = cover.gameObject();
    offer.scratchWheel = wheel.gameObject();
    // "GetIt" and "Claim" occupy the same rectangle, so they are alternatives for different steps
    // of the offer, switched through its two button fields.
    offer.rvButton = SceneUi::AddButton(panel, "GetIt", "GET IT!", Anchor::BottomCenter, {560, 150}, {0, 480}, offer,
                                        [target = &offer] { target->OnClickGetCard(); });
    offer.scratchClaimButton = SceneUi::AddButton(panel, "Claim", "CLAIM", Anchor::BottomCenter, {560, 150}, {0, 480},
                                                  offer, [target = &offer] { target->ClaimCard(false); });
    offer.loseItButton = SceneUi::AddButton(panel, "LoseIt", "No thanks", Anchor::BottomCenter, {420, 120}, {0, 320},
                                            offer, [target = &offer] { target->OnClickLoseit(); });
    // Keep this after the last assignment: anything the screen does on waking would otherwise meet
    // unset slots such as `loseItButton`.
    object.SetActive(true);
}

}  // namespace App
