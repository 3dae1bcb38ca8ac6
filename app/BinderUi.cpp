/*
 * Puts the card binder into a scene: a book built far from the world, a full-screen page showing
 * it, and the button that opens it. The book's own camera renders into a texture, and a picture on
 * the page displays that texture, so the book appears as part of the interface. Swipes on the
 * picture and presses of the page's buttons go to the one `Game::Binder`, which turns pages or
 * hides the book. The build runs from book to page to button, since the page needs the book's
 * camera and both need the binder.
 */
#include "app/BinderUi.h"

#include <cmath>
#include <memory>
#include <string>

#include "app/SceneUi.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/RenderTexture.h"
#include "engine/world/Screen.h"
#include "engine/world/Sprite.h"
#include "game/cards/binder/Binder.h"
#include "game/cards/binder/BinderBuilder.h"
#include "game/cards/binder/UIBinderButton.h"
#include "game/cards/binder/UIBinderScreen.h"
#include "game/cards/hooks/ISwipeDetector.h"
#include "game/foundation/events/MulticastEvent.h"
#include "game/foundation/screens/ScreenAnimators.h"

namespace App {

namespace {

using Engine::UiKit::Anchor;

// The book stands far from the shop's world, where only its own camera looks.
constexpr Engine::Vector3 kBookPosition{1000.0f, 0.0f, 0.0f};
// Over the shop's stages (0), the settings (20) and the rating prompt (21) until the book closes.
constexpr int kScreenSortingOrder = 30;
// Registering and finding the dot both go through this name, so the two cannot drift apart.
constexpr const char* kDotTemplate = "BinderPaginationDot";
constexpr const char* kRingSprite = "Game/Cards/Art/dot_ring";
constexpr const char* kFillSprite = "Game/Cards/Art/dot_fill";
constexpr Engine::Color kBadgeRed{0.86f, 0.16f, 0.2f, 1.0f};

// The book's swipe detector: presses on the book's picture (which the scene's detector leaves to the interface)
// that travel across a twentieth of the screen's width, one swipe a press, signed as the scene's detector signs them.
class PictureSwipes final : public Engine::Behaviour,
                            public Game::ISwipeDetector,
                            public Engine::IPointerDownHandler,
                            public Engine::IDragHandler {
public:
    // Travel must exceed this, in either direction. On a screen 1000 px wide, a drag from x = 700
    // to 640 travels -0.06 and counts; one to 660 travels -0.04 and does not yet.
    static constexpr float kThreshold = 0.05f;  ///< Of the screen's width.

    [[nodiscard]] Game::MulticastEvent<float>& onSwipe() override { return swipes; }

    // Each press sets a new starting point and arms the detector for one more swipe.
    void OnPointerDown(Engine::PointerEventData& eventData) override
    {
        pressedAt = eventData.position.x;
        pressing = true;
    }

    void OnDrag(Engine::PointerEventData& eventData) override
    {
        // Ignores drags before the first press, and the rest of a drag whose swipe was already
        // raised.
        if (!pressing) return;
        // Measured from the press, not from the previous drag event, so a slow drag adds up until
        // it passes the threshold.
        const float travel = (eventData.position.x - pressedAt) / static_cast<float>(Engine::Screen::width());
        if (std::abs(travel) <= kThreshold) return;
        pressing = false;  // before the raise: a page turn may follow
        swipes.Raise(travel);
    }

private:
    Game::MulticastEvent<float> swipes;
    // Pixel x of the latest press; it means something only while `pressing` is true.
    float pressedAt = 0;
    // True from a press until its swipe is raised. A press that never travels far enough leaves it
    // set, and the next press just moves the start.
    bool pressing = false;
};

// Keeps the book's picture the size of the screen, so that a tap on the picture is a tap at the same pixel of the
// book's camera (the card zoom casts its rays from there).
class ScreenSizedPicture final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::RawImage> picture;

    // Replaces the texture only when there is none or its size differs from the screen's, so
    // calling it every frame allocates nothing while the size holds. With either reference empty
    // it does nothing.
    void Fit()
    {
        Engine::Camera* eye = camera.Get();
        Engine::RawImage* shown = picture.Get();
        if (eye == nullptr || shown == nullptr) return;
        const int width = Engine::Screen::width(), height = Engine::Screen::height();
        const std::shared_ptr<Engine::RenderTexture>& current = eye->targetTexture;
        if (current != nullptr && current->width() == width && current->height() == height) return;
        auto texture = std::make_shared<Engine::RenderTexture>(width, height, 24);
        // Camera and picture must share the same texture: changing only one would leave the
        // picture showing an image the camera no longer draws.
        eye->targetTexture = texture;
        shown->texture = texture;
    }

protected:
    // Checked each frame, so a resized or rotated screen gets a matching texture without anyone
    // reporting the change.
    void LateUpdate() override { Fit(); }
};

// Defines a page dot as a 48 px ring with a fill stretched over it. The fill is a child named by
// the screen class's own constant, so that name must stay shared. Neither image takes presses.
void RegisterDot()
{
    Engine::Template::Register(kDotTemplate, [](Engine::GameObject& dot) {
        Engine::UiKit::Place(dot, Anchor::MiddleCenter, {48, 48});
        auto& ring = dot.AddComponent<Engine::Image>();
        ring.sprite = Engine::Resources::Load<Engine::Sprite>(kRingSprite);
        ring.raycastTarget = false;
        Engine::Image& fill = Engine::UiKit::AddImage(dot, Game::UIBinderScreen::kFillName);
        fill.sprite = Engine::Resources::Load<Engine::Sprite>(kFillSprite);
        fill.raycastTarget = false;
        Engine::UiKit::Stretch(fill);
    });
}

// Builds the page while its root is inactive, wires the references and only then activates it.
// Anything the screen needs on waking must be set before the final `SetActive(true)`.
Game::UIBinderScreen& AddScreen(Game::Binder& binder, Engine::Camera& camera)
{
    Engine::GameObject& object = SceneUi::CreateCanvas("UIBinderScreen", kScreenSortingOrder).gameObject();
    object.SetActive(false);  // the screen wakes once its fields are set
    Engine::GameObject& panel = object.CreateChild("Panel");
    Engine::UiKit::Stretch(panel);

    // The book as its camera draws it, taking the taps that would otherwise reach the shop below.
    Engine::GameObject& pictureObject = panel.CreateChild("Book");
    auto& picture = pictureObject.AddComponent<Engine::RawImage>();
    Engine::UiKit::Stretch(pictureObject);
    // The detector sits on the picture's own object, because that is where presses and drags on
    // the picture arrive.
    binder.swipeManager = pictureObject.AddComponent<PictureSwipes>();
    auto& sizing = object.AddComponent<ScreenSizedPicture>();
    sizing.camera = camera;
    sizing.picture = picture;
    // Needs both references above; fitting now gives the camera its texture before the first
    // `LateUpdate`.
    sizing.Fit();

    // The three lines stack without gaps, each offset being the previous one plus its height: 80 +
    // 110 = 190, then 190 + 70 = 260. Changing one height means moving the lines below.
    Engine::Text& type =
        SceneUi::AddText(panel, "MonsterType", "", 76, SceneUi::kLight, Anchor::TopCenter, {1000, 110}, {0, -80});
    type.fontStyle = Engine::FontStyle::Bold;
    Engine::Text& collected =
        SceneUi::AddText(panel, "NumberCollected", "", 48, SceneUi::kLight, Anchor::TopCenter, {1000, 70}, {0, -190});
    Engine::Text& from =
        SceneUi::AddText(panel, "AvailableFrom", "", 40, SceneUi::kGold, Anchor::TopCenter, {1000, 60}, {0, -260});

    Engine::GameObject& pagination = panel.CreateChild("Pagination");
    Engine::UiKit::Place(pagination, Anchor::BottomCenter, {900, 60}, {0, 250});
    auto& row = pagination.AddComponent<Engine::HorizontalLayoutGroup>();
    row.spacing = 22;
    // The row neither resizes nor spreads its dots, so they keep their 48 px and sit centred 22 px
    // apart. Thirteen take 13 * 48 + 12 * 22 = 888 of the 900 px; a fourteenth would overflow.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = Engine::TextAnchor::MiddleCenter;
    // Must come before the lookup below, whose result is dereferenced unchecked.
    RegisterDot();
    Engine::GameObject& dot = Engine::Instantiate(*Engine::Template::Find(kDotTemplate), &pagination.transform());

    auto& screen = Game::ScreenAnimators::AddScreen<Game::UIBinderScreen>(object, "UIBinderScreen", panel);
    screen.paginationTemplate = dot;
    screen.monsterType = type;
    screen.numberCollected = collected;
    screen.availableFrom = from;
    SceneUi::AddButton(panel, "Previous", "Prev", Anchor::BottomLeft, {240, 130}, {40, 90}, binder,
                       [target = &binder] { target->TurnPageBackward(); });
    SceneUi::AddButton(panel, "Next", "Next", Anchor::BottomRight, {240, 130}, {-40, 90}, binder,
                       [target = &binder] { target->TurnPageForward(); });
    SceneUi::AddButton(panel, "Close", "Close", Anchor::BottomCenter, {320, 130}, {0, 90}, binder,
                       [target = &binder] { target->Hide(); });
    object.SetActive(true);
    return screen;
}

// Builds the opening button with its caption, count and badge, and hands the last two to the
// `UIBinderButton` on the same object. Count and badge number start empty.
Engine::Button& AddButton(Engine::GameObject& overlay, Anchor anchor, Engine::Vector2 offset, Game::Binder& binder)
{
    Engine::Button& button = Engine::UiKit::AddButton(overlay, "BinderButton");
    Engine::UiKit::Place(button, anchor, {260, 150}, offset);
    // The caption comes first: it is what the button reads as.
    Engine::Text& caption = SceneUi::AddText(button.gameObject(), "Label", "Binder", 44, Engine::UiKit::kLabelColor,
                                             Anchor::TopCenter, {240, 70}, {0, -10});
    caption.fontStyle = Engine::FontStyle::Bold;
    Engine::Text& count = SceneUi::AddText(button.gameObject(), "Count", "", 36, Engine::UiKit::kLabelColor,
                                           Anchor::BottomCenter, {240, 60}, {0, 12});
    Engine::Image& badge = Engine::UiKit::AddImage(button.gameObject(), "NewBadge", kBadgeRed);
    badge.raycastTarget = false;
    // The positive offset pushes the badge 24 px past the button's top right corner.
    Engine::UiKit::Place(badge, Anchor::TopRight, {64, 64}, {24, 24});
    Engine::Text& fresh = Engine::UiKit::Stretch(Engine::UiKit::AddLabel(badge.gameObject(), "Number", "", 36));
    fresh.color = Engine::Color::white;
    // Hidden from the start, so an empty badge never shows before there is a number for it.
    badge.gameObject().SetActive(false);

    auto& counter = button.gameObject().AddComponent<Game::UIBinderButton>();
    counter.binderNewIcon = badge.gameObject();
    counter.binderNewNumberLabel = fresh;
    counter.buttonText = count;
    button.onClick.AddPersistentListener(Engine::Ref<Engine::Object>(binder), [target = &binder] { target->Show(); });
    return button;
}

}  // namespace

Engine::Button& AddBinder(Engine::GameObject& overlay, Anchor anchor, Engine::Vector2 offset)
{
    Game::Binder& binder = Game::BinderBuilder::Build(kBookPosition);
    // The book must contain a camera, since the result is dereferenced on the next line.
    Engine::Camera* camera = binder.binderObject->GetComponentInChildren<Engine::Camera>(true);
    AddScreen(binder, *camera);
    return AddButton(overlay, anchor, offset, binder);
}

}  // namespace App
