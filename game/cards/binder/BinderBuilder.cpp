/*
 * Builds the binder's scene objects in code and connects them to a `Binder` component. `Build`
 * creates the book with its own camera, has `AddSheet` fill a front and a turning sheet with card
 * views, and adds the icon canvas above them. `BookController` moves the whole book up and down,
 * and `PageController` swings the turning sheet. Their end events pass through relays back into
 * the binder, which is how a page turn is completed. The views are handed over in sleeve order,
 * and the binder finds them by that index.
 */
#include "game/cards/binder/BinderBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTransformWriter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Texture2D.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/binder/BinderAnimationEventRelay.h"
#include "game/cards/view/Card.h"
#include "game/cards/view/CardViewBuilder.h"
#include "game/cards/view/UnownedCard.h"
#include "game/foundation/motion/ZoomCard.h"
#include "game/foundation/motion/ZoomPose.h"

namespace Game {

namespace {

// The book's sizes in world units: the cover, the page, a sleeve and the grid's steps.
constexpr Engine::Vector2 kCoverSize{2.6f, 3.4f};
// Smaller than the cover, which shows as a rim 0.15 wide at the sides and 0.125 at the top and
// bottom.
constexpr Engine::Vector2 kPageSize{2.3f, 3.15f};
constexpr Engine::Vector2 kSleeveSize{0.69f, 0.94f};
// The steps leave gaps of 0.03 between columns and 0.04 between rows. The grid spans 2 * 0.72 +
// 0.69 = 2.13 by 2 * 0.98 + 0.94 = 2.90 and so fits the page; larger sleeves or steps have to keep
// within it.
constexpr float kColumnStep = 0.72f;
constexpr float kRowStep = 0.98f;
// Depths in front of the cards (negative: nearer the camera) and behind them.
constexpr float kCoverDepth = 0.05f;
// From back to front come the cover at 0.05, the page at 0.03, the sleeves at 0.015 and the cards
// at 0. The distinct depths keep the quads from lying in one plane.
constexpr float kPageDepth = 0.03f;
constexpr float kSleeveDepth = 0.015f;
// Moves the whole turning sheet forward: its page lies at -0.06 + 0.03 = -0.03, still in front of
// the front sheet's cards at 0.
constexpr float kTurningDepth = -0.06f;
// This is nearer the camera than the turning sheet too, so the icons would float over a turning
// page; the binder hides their canvas during a swipe's turn.
constexpr float kIconDepth = -0.1f;
// The camera stands this far in front of the book, the zoomed card this far in front of the camera.
constexpr float kCameraDistance = 4.8f;
constexpr float kZoomDistance = 1.6f;
constexpr float kDropDistance = 4.5f;  // how far below its place the book waits while it rises or drops
constexpr Engine::Color kBackdrop{0.1f, 0.09f, 0.14f, 1.0f};
constexpr Engine::Color kNewRed{0.86f, 0.16f, 0.2f, 1.0f};
constexpr float kUnitsPerCanvasUnit = CardViewBuilder::kUnitsPerCanvasUnit;
constexpr const char* kArt = "Game/Cards/Art/";
// Animation events of the relays: the page turns' ends and the book's.
constexpr const char* kTurnedForwardEvent = "OnEvent1";
// These names have to agree with the relay's table and with the `relayEvent` numbers connected in
// `Build`.
constexpr const char* kTurnedBackwardEvent = "OnEvent2";
constexpr const char* kShownEvent = "OnEvent3";
constexpr const char* kHiddenEvent = "OnEvent4";
constexpr const char* kIdleState = "Idle";

// Counts from the top left, row by row, around the centre of the page. Index 0 lies at (-0.72,
// 0.98), index 4 at the centre, and index 5 in row 1 and column 2, at (0.72, 0).
Engine::Vector3 SleevePosition(int index)
{
    const int row = index / 3;
    const int column = index % 3;
    return {static_cast<float>(column - 1) * kColumnStep, static_cast<float>(1 - row) * kRowStep, 0.0f};
}

// A textured quad facing the camera, for the cover, the pages and the sleeves.
void AddQuad(Engine::GameObject& parent, const char* name, Engine::Vector2 size, Engine::Vector3 position,
             const char* texture)
{
    Engine::GameObject& quad = parent.CreateChild(name);
    quad.transform().SetLocalPosition(position);
    quad.AddComponent<Engine::MeshFilter>().sharedMesh = Engine::Mesh::Quad(size);
    // Each quad has its own material, because the name and texture are set on it.
    auto material = std::make_shared<Engine::Material>();
    material->name = name;
    material->SetMainTexture(Engine::Resources::Load<Engine::Texture2D>(std::string(kArt) + texture));
    quad.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
}

// One sheet: a page, its sleeves and nine views of each kind; the front sheet's owned views zoom by tap.
struct SheetViews {
    std::vector<Engine::Ref<Card>> owned;
    std::vector<Engine::Ref<Card>> ownedAlt;
    std::vector<Engine::Ref<UnownedCard>> unowned;
};

// With a null `zoomPose` the cards get no `ZoomCard`, and that is how the turning sheet is built.
// The lists returned hold one view per sleeve, in index order.
SheetViews AddSheet(Engine::GameObject& sheet, int layer, int sortingOrder, Engine::Camera* zoomCamera,
                    Engine::Transform* zoomPose)
{
    SheetViews views;
    AddQuad(sheet, "Page", kPageSize, {0, 0, kPageDepth}, "binder_page");
    for (int index = 0; index < Binder::kSleevesPerPage; ++index) {
        const Engine::Vector3 at = SleevePosition(index);
        const std::string suffix = std::to_string(index);
        AddQuad(sheet, ("Sleeve" + suffix).c_str(), kSleeveSize, {at.x, at.y, kSleeveDepth}, "sleeve");
        Card* looks[2] = {};
        // Both looks are built at the same place and start hidden; a sheet refresh later shows at
        // most one of them.
        for (int look = 0; look < 2; ++look) {
            Card& card = CardViewBuilder::Build(&sheet.transform(), (look == 0 ? "Card" : "CardAlt") + suffix,
                                                look == 0 ? CardLayout::Classic : CardLayout::Alternative, layer);
            card.transform().SetLocalPosition(at);
            card.canvas->sortingOrder = sortingOrder;
            if (zoomPose != nullptr) {
                auto& zoom = card.gameObject().AddComponent<ZoomCard>();
                zoom.cam = zoomCamera;
                zoom.zoomPosition = zoomPose;
            }
            card.gameObject().SetActive(false);
            looks[look] = &card;
        }
        views.owned.emplace_back(*looks[0]);
        views.ownedAlt.emplace_back(*looks[1]);
        // Shares the position of the two cards, so `FillSleeve` has to hide the silhouette
        // whenever a card is shown.
        UnownedCard& silhouette = CardViewBuilder::BuildUnowned(&sheet.transform(), "Unowned" + suffix, layer);
        silhouette.transform().SetLocalPosition(at);
        silhouette.gameObject().SetActive(false);
        views.unowned.emplace_back(silhouette);
    }
    return views;
}

// The new-card icons: a red "NEW" at the top right of each sleeve, on a canvas over the front sheet.
Engine::GameObject& AddIcons(Engine::GameObject& pages, Binder& binder, int layer)
{
    Engine::GameObject& icons = pages.CreateChild("NewIcons");
    auto& canvas = icons.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    // Above the sorting orders of the front sheet, 0, and the turning sheet, 1.
    canvas.sortingOrder = 2;
    Engine::RectTransform& rect = canvas.rectTransform();
    // The size is divided by the scale that the next line applies, so the canvas covers exactly
    // the page in world units.
    rect.SetSizeDelta({kPageSize.x / kUnitsPerCanvasUnit, kPageSize.y / kUnitsPerCanvasUnit});
    rect.SetLocalScale(Engine::Vector3::one * kUnitsPerCanvasUnit);
    rect.SetLocalPosition({0, 0, kIconDepth});
    for (int index = 0; index < Binder::kSleevesPerPage; ++index) {
        const Engine::Vector3 at = SleevePosition(index);
        Engine::Image& plate = Engine::UiKit::AddImage(icons, "NewIcon" + std::to_string(index), kNewRed);
        // The plate covers a corner of the card, and a tap there must still reach the card to zoom
        // it.
        plate.raycastTarget = false;
        // Starts at the sleeve's centre, goes half a card right and up to the corner, pulls back
        // by 0.09 and 0.04, and converts the result to canvas units.
        const Engine::Vector2 corner{(at.x + CardViewBuilder::kCardSize.x / 2 - 0.09f) / kUnitsPerCanvasUnit,
                                     (at.y + CardViewBuilder::kCardSize.y / 2 - 0.04f) / kUnitsPerCanvasUnit};
        Engine::UiKit::Place(plate, Engine::UiKit::Anchor::MiddleCenter, {190, 80}, corner);
        Engine::Text& word = Engine::UiKit::Stretch(Engine::UiKit::AddLabel(plate.gameObject(), "Label", "NEW", 48));
        word.color = Engine::Color::white;
        word.fontStyle = Engine::FontStyle::Bold;
        plate.gameObject().SetActive(false);
        // The order of adding is the sleeve index that `ShowNewIcon` looks up.
        binder.newBinderCardIcons.emplace_back(plate.gameObject());
    }
    CardViewBuilder::SetLayer(icons.transform(), layer);
    return icons;
}

std::shared_ptr<Engine::AnimatorController> BookController()
{
    auto controller = std::make_shared<Engine::AnimatorController>("BinderBook");
    // The curves address the child "Pages" and not the book itself, because the camera is also a
    // child of the book and has to stay still while the pages move.
    controller->AddState(kIdleState, 1.0f, true)
        .motion->SetCurve("Pages", "localPosition.y", Engine::AnimationCurve::Linear(0, 0, 1, 0));
    // Rises from -4.5 to 0, the height that Idle then holds.
    controller->AddState(Binder::kFetchBinderState, BinderBuilder::kFetchSeconds)
        .motion->SetCurve("Pages", "localPosition.y",
                          Engine::AnimationCurve::Linear(0, -kDropDistance, BinderBuilder::kFetchSeconds, 0));
    controller->AddState(Binder::kHideBinderState, BinderBuilder::kHideSeconds)
        .motion->SetCurve("Pages", "localPosition.y",
                          Engine::AnimationCurve::Linear(0, 0, BinderBuilder::kHideSeconds, -kDropDistance));
    controller->AddEventAtNormalizedTime(Binder::kFetchBinderState, 1.0f, {.functionName = kShownEvent});
    controller->AddEventAtNormalizedTime(Binder::kHideBinderState, 1.0f, {.functionName = kHiddenEvent});
    // Only the fetch leads back to Idle. After hiding, the pages have to stay down, since Idle
    // would put them back at height 0 while the book may still be active.
    controller->AddTransition(Binder::kFetchBinderState, kIdleState).WithExitTime(1.0f);
    return controller;
}

// The turning sheet rests folded away (no width); a turn swings it about the page's left edge, in over the front
// sheet or away from it.
std::shared_ptr<Engine::AnimatorController> PageController()
{
    auto controller = std::make_shared<Engine::AnimatorController>("BinderPages");
    // The empty path addresses the object that carries the animator, which is the hinge.
    controller->AddState(kIdleState, 1.0f, true)
        .motion->SetCurve("", "localScale.x", Engine::AnimationCurve::Linear(0, 0, 1, 0));
    for (const bool forward : {true, false}) {
        const char* state = forward ? Binder::kTurnPageForwardState : Binder::kTurnPageBackwardState;
        Engine::AnimationClip& turn = *controller->AddState(state, BinderBuilder::kTurnSeconds).motion;
        // Full width for the whole turn, in place of the 0 that Idle holds.
        turn.SetCurve("", "localScale.x", Engine::AnimationCurve::Linear(0, 1, BinderBuilder::kTurnSeconds, 1));
        // A forward turn goes from 180 degrees to 0 and ends flat over the front sheet; a backward
        // turn starts flat there and goes from 0 to 180.
        turn.SetCurve("", "localEulerAngles.y",
                      Engine::AnimationCurve::Linear(0, forward ? 180.0f : 0.0f, BinderBuilder::kTurnSeconds,
                                                     forward ? 0.0f : 180.0f));
        // The event comes at the very end of the clip. `EndTurn` then draws the current page on
        // the front sheet, so folding the turning sheet away in Idle uncovers the right page.
        controller->AddEventAtNormalizedTime(state, 1.0f,
                                             {.functionName = forward ? kTurnedForwardEvent : kTurnedBackwardEvent});
        controller->AddTransition(state, kIdleState).WithExitTime(1.0f);
    }
    return controller;
}

}  // namespace

Binder& BinderBuilder::Build(const Engine::Vector3& position)
{
    ZoomPose::NameLayers();
    const int layer = ZoomPose::kBinderLayer;
    // Created inactive, so that no component starts while the binder's references are still being
    // filled in.
    Engine::GameObject& root = Engine::CreateObject(kRootName, false);
    root.transform().SetPosition(position);
    Binder& binder = root.AddComponent<Binder>();

    // The book has its own inactive state: activating the root at the end leaves it hidden until
    // `Show`, while the `Binder` on the root can already run.
    Engine::GameObject& book = root.CreateChild(kBookName, false);
    binder.binderObject = book;
    Engine::GameObject& cameraObject = book.CreateChild("BinderCamera");
    cameraObject.transform().SetLocalPosition({0, 0, -kCameraDistance});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackdrop;
    camera.depth = 10;
    // This camera draws only the binder's layer, so an object of the book outside that layer would
    // not appear.
    camera.cullingMask = 1 << layer;
    Engine::Transform& pose = ZoomPose::Create(camera);
    // Measured from the camera, so in the book's space a zoomed card stands at -4.8 + 1.6 = -3.2.
    pose.SetLocalPosition({0, 0, kZoomDistance});

    Engine::GameObject& pages = book.CreateChild("Pages");
    AddQuad(pages, "Cover", kCoverSize, {0, 0, kCoverDepth}, "binder_cover");
    Engine::GameObject& front = pages.CreateChild("FrontSheet");
    SheetViews frontViews = AddSheet(front, layer, 0, &camera, &pose);
    binder.cardPositionsSleeve1 = std::move(frontViews.owned);
    binder.cardPositionsSleeve1Alt = std::move(frontViews.ownedAlt);
    binder.unownedCardPositionsSleeve1 = std::move(frontViews.unowned);

    Engine::GameObject& hinge = pages.CreateChild("TurningHinge");
    // The hinge sits on the page's left edge at x = -1.15, and the sheet below it is moved back by
    // +1.15. Unrotated, it covers the front sheet exactly, and rotating the hinge swings it about
    // that edge.
    hinge.transform().SetLocalPosition({-kPageSize.x / 2, 0, kTurningDepth});
    // Starts with no width, as in the Idle state, so the sheet is not seen before the animator
    // first runs.
    hinge.transform().SetLocalScale({0, 1, 1});
    Engine::GameObject& turning = hinge.CreateChild("TurningSheet");
    turning.transform().SetLocalPosition({kPageSize.x / 2, 0, 0});
    SheetViews turningViews = AddSheet(turning, layer, 1, nullptr, nullptr);
    binder.cardPositionsSleeve2 = std::move(turningViews.owned);
    binder.cardPositionsSleeve2Alt = std::move(turningViews.ownedAlt);
    binder.unownedCardPositionsSleeve2 = std::move(turningViews.unowned);
    // Placed under "Pages", so the icons rise and drop together with the book.
    binder.newIconCanvas = AddIcons(pages, binder, layer);

    auto& bookAnimator = book.AddComponent<Engine::Animator>();
    bookAnimator.runtimeAnimatorController = BookController();
    book.AddComponent<Engine::AnimatorTransformWriter>();
    auto& bookEvents = book.AddComponent<BinderAnimationEventRelay>();
    bookEvents.relayEvent3.Connect(binder, [target = &binder] { target->OnBinderShown(); });
    bookEvents.relayEvent4.Connect(binder, [target = &binder] { target->OnBinderHidden(); });
    binder.binderAnimator = bookAnimator;

    // The animator goes on the hinge because the turn curves use the empty path. Its relay has to
    // be on the same object to receive the clip's events.
    auto& pageAnimator = hinge.AddComponent<Engine::Animator>();
    pageAnimator.runtimeAnimatorController = PageController();
    hinge.AddComponent<Engine::AnimatorTransformWriter>();
    auto& pageEvents = hinge.AddComponent<BinderAnimationEventRelay>();
    pageEvents.relayEvent1.Connect(binder, [target = &binder] { target->OnPageTurnedForward(); });
    pageEvents.relayEvent2.Connect(binder, [target = &binder] { target->OnPageTurnedBackward(); });
    binder.pageAnimator = pageAnimator;

    // Runs once the children exist, because the cover, page and sleeve quads were created without
    // a layer.
    CardViewBuilder::SetLayer(book.transform(), layer);
    // Has to stay the last step: from here the binder can run, and its views, animators and relays
    // are all connected.
    root.SetActive(true);
    return binder;
}

}  // namespace Game
