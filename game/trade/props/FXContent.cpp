/*
 * Builds the effect templates in code and wires them into a new `FXManager`. Each template
 * function passes a name and a builder to `Registered`, and the builder lays out the root, adds a
 * label and attaches the rise. `AddFXManager` gathers the results; the manager later copies them
 * and fills in the message texts.
 */
#include "game/trade/props/FXContent.h"

#include <array>
#include <memory>
#include <string>

#include "engine/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "game/trade/props/RisingEffect.h"

namespace Game {

namespace {

constexpr Engine::Color kNeedColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Engine::Color kBubbleColor{0.97f, 0.97f, 0.97f, 1.0f};

struct EmojiLook {
    const char* name;
    const char* face;
    Engine::Color color;
};

// One per excitement level, calm to thrilled.
constexpr std::array<EmojiLook, 3> kEmoji{{
    {"EmojiSmile", ":)", {0.98f, 0.82f, 0.25f, 1.0f}},
    {"EmojiGrin", ":D", {1.0f, 0.6f, 0.2f, 1.0f}},
    {"EmojiStarstruck", "*o*", {1.0f, 0.35f, 0.45f, 1.0f}},
}};

std::shared_ptr<Engine::Template> Registered(const std::string& name, Engine::TemplateBuilder builder)
{
    // An existing template of that name wins and the new builder is dropped, so adding a second
    // `FXManager` shares the templates. Names must therefore differ between effects.
    if (auto found = Engine::Template::Find(name)) return found;
    return Engine::Template::Register(name, std::move(builder));
}

Engine::Text& AddBigText(Engine::GameObject& parent, const char* text, int fontSize, Engine::Color color)
{
    Engine::Text& label = Engine::UiKit::AddLabel(parent, "Text", text, fontSize);
    label.color = color;
    Engine::UiKit::Stretch(label);
    return label;
}

void Rises(Engine::GameObject& root, float distance)
{
    auto& rise = root.AddComponent<RisingEffect>();
    // The distance is in the units of the effect's surroundings: 0.6 for the message in the world,
    // 40 or 80 on a canvas.
    rise.riseDistance = distance;
    rise.seconds = FXContent::kRiseSeconds;
}

std::shared_ptr<Engine::Template> WorldNeed()
{
    return Registered("FloatingMessageWorld", [](Engine::GameObject& root) {
        auto& canvas = root.AddComponent<Engine::Canvas>();
        canvas.renderMode = Engine::RenderMode::WorldSpace;
        Engine::RectTransform& rect = Engine::RectTransform::Require(root);
        rect.SetSizeDelta({240, 90});
        // At a scale of 0.01 the 240 by 90 rectangle measures 2.4 by 0.9 world units.
        rect.SetLocalScale({0.01f, 0.01f, 0.01f});
        AddBigText(root, "", 64, kNeedColor);
        Rises(root, 0.6f);
    });
}

std::shared_ptr<Engine::Template> CanvasNeed()
{
    return Registered("FloatingMessageUI", [](Engine::GameObject& root) {
        Engine::RectTransform::Require(root).SetSizeDelta({240, 90});
        AddBigText(root, "", 64, kNeedColor);
        Rises(root, 80);
    });
}

std::shared_ptr<Engine::Template> Emoji(const EmojiLook& look)
{
    // `look` is captured by value, so the builder does not depend on how long the argument lives.
    return Registered(look.name, [look](Engine::GameObject& root) {
        Engine::RectTransform::Require(root).SetSizeDelta({110, 110});
        Engine::Image& face = Engine::UiKit::Stretch(Engine::UiKit::AddImage(root, "Face", look.color));
        // The picture must not catch pointer input, or it would block the buttons it floats over.
        face.raycastTarget = false;
        AddBigText(face.gameObject(), look.face, 52, Engine::Color::black);
        Rises(root, 80);
    });
}

std::shared_ptr<Engine::Template> SpeechBubble()
{
    return Registered("SpeechBubble", [](Engine::GameObject& root) {
        Engine::RectTransform::Require(root).SetSizeDelta({360, 120});
        Engine::Image& bubble = Engine::UiKit::Stretch(Engine::UiKit::AddImage(root, "Bubble", kBubbleColor));
        bubble.raycastTarget = false;
        AddBigText(bubble.gameObject(), "", 40, Engine::Color::black);
        Rises(root, 40);
    });
}

}  // namespace

FXManager& FXContent::AddFXManager(Engine::GameObject& object, Engine::Camera* camera, Engine::RectTransform& canvas)
{
    auto& fx = object.AddComponent<FXManager>();
    fx.fxCanvasCamera = camera;
    // One canvas fills two roles: `fxCanvas` gives the size for placing messages, `fxTransform` is
    // their parent. A null `camera` is accepted here, but `FXManager` then skips canvas messages
    // with a warning.
    fx.fxCanvas = canvas;
    fx.fxTransform = canvas;
    fx.floatingMessage = WorldNeed();
    fx.floatingMessageUI = CanvasNeed();
    // With a single entry per level, the manager's random pick gives the same emoji each time.
    fx.emojiLevel1 = {Emoji(kEmoji[0])};
    fx.emojiLevel2 = {Emoji(kEmoji[1])};
    fx.emojiLevel3 = {Emoji(kEmoji[2])};
    fx.speechBubble = SpeechBubble();
    return fx;
}

}  // namespace Game
