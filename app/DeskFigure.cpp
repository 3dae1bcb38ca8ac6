/*
 * Assembles a person out of coloured boxes and registers the pieces with a
 * `CharacterCustomization`, which can then dress it. Head, neck, eyes and hands are fixed shapes
 * that show from the start, while clothes, hair, beards, hats and accessories are hidden parts
 * filed by slot. White shapes go into the skin, eye or hair renderer lists to be coloured later;
 * the other parts bring their own colours. Heights count up from the floor at y = 0, and the
 * figure faces -z.
 */
#include "app/DeskFigure.h"

#include <memory>
#include <string>
#include <vector>

#include "app/SceneWorld.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/world/Mesh.h"
#include "engine/world/MeshRenderer.h"

namespace App {

namespace {

using Engine::Color;
using Engine::Vector3;
using Slot = Engine::CharacterCustomization::Slot;

// The figure's heights, from the floor: the hips, the shoulders and the top of the head.
constexpr float kHips = 0.8f;
constexpr float kShoulders = 1.42f;
constexpr float kHeadTop = 1.78f;
constexpr Color kWhite{1, 1, 1, 1};  // coloured by the look

// `size` is the full extent and `at` the box's centre, so a box standing on height h needs y = h +
// size.y / 2.
struct Box {
    Vector3 size;
    Vector3 at;
    Color color;
};

// A part of `slot` under `figure`'s object, made of `boxes`; hidden until a look shows it.
Engine::GameObject& AddPart(Engine::CharacterCustomization& figure, Slot slot, const std::string& name,
                            const std::vector<Box>& boxes,
                            std::vector<Engine::Ref<Engine::Renderer>>* coloured = nullptr)
{
    // The part's own object stays at the figure's origin and the boxes carry the offsets, so one
    // switch shows or hides them together.
    Engine::GameObject& part = figure.gameObject().CreateChild(name);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& box = boxes[i];
        Engine::GameObject& shape = SceneWorld::AddShape(part, name + std::to_string(i), Engine::Mesh::Box(box.size),
                                                         SceneWorld::Flat(box.color), box.at);
        // Every box of the part is listed, not just the first, so that a colour set through the
        // list reaches the whole part.
        if (coloured != nullptr) coloured->emplace_back(*shape.GetComponent<Engine::MeshRenderer>());
    }
    part.SetActive(false);
    // The slot's enum value picks the list, and the order of the calls sets a part's place in it:
    // the shirts go in as blue, red, green, grey. Reordering the calls changes those positions.
    figure.parts[static_cast<std::size_t>(slot)].emplace_back(part);
    return part;
}

void AddShirts(Engine::CharacterCustomization& figure, Engine::GameObject& body)
{
    // The torso is 0.62 high around y = 1.11, so it runs exactly from the hips to the shoulders.
    // The trim's front is at z = -0.145, just ahead of the torso's at -0.13, which keeps it
    // visible.
    const float height = kShoulders - kHips;
    const Vector3 torso{0.46f, height, 0.26f};
    const Vector3 centre{0, kHips + height / 2, 0};
    const Vector3 sleeve{0.12f, 0.5f, 0.14f};
    auto shirt = [&](const char* name, Color main, Color trim) {
        Engine::GameObject& part = AddPart(figure, Slot::Shirt, name,
                                           {{torso, centre, main},
                                            {sleeve, {-0.3f, kShoulders - 0.25f, 0}, main},
                                            {sleeve, {0.3f, kShoulders - 0.25f, 0}, main},
                                            {{0.2f, 0.06f, 0.02f}, {0, kShoulders - 0.05f, -0.135f}, trim}});
        // `AddPart` hangs the part from the figure, so it is moved under the body here to widen
        // with it. Passing false keeps the local offset; the slot's list still refers to the same
        // object.
        part.transform().SetParent(&body.transform(), false);
    };
    shirt("ShirtBlue", {0.2f, 0.36f, 0.66f, 1}, {0.9f, 0.9f, 0.92f, 1});
    shirt("ShirtRed", {0.7f, 0.18f, 0.16f, 1}, {0.3f, 0.08f, 0.07f, 1});
    shirt("ShirtGreen", {0.22f, 0.5f, 0.3f, 1}, {0.85f, 0.8f, 0.3f, 1});
    shirt("ShirtGrey", {0.45f, 0.45f, 0.48f, 1}, {0.15f, 0.15f, 0.18f, 1});
}

void AddTrousers(Engine::CharacterCustomization& figure, Engine::GameObject& body)
{
    // The lowest 0.08 is left to the shoes, so a leg is 0.72 high and runs from 0.08 up to the
    // hips at 0.8, where the shirt begins.
    const Vector3 leg{0.19f, kHips - 0.08f, 0.22f};
    auto trousers = [&](const char* name, Color colour) {
        Engine::GameObject& part =
            AddPart(figure, Slot::Trousers, name,
                    {{leg, {-0.12f, 0.08f + leg.y / 2, 0}, colour}, {leg, {0.12f, 0.08f + leg.y / 2, 0}, colour}});
        part.transform().SetParent(&body.transform(), false);
    };
    trousers("TrousersDenim", {0.2f, 0.26f, 0.4f, 1});
    trousers("TrousersBrown", {0.4f, 0.28f, 0.16f, 1});
    trousers("TrousersBlack", {0.12f, 0.12f, 0.14f, 1});
}

void AddHead(Engine::CharacterCustomization& figure)
{
    // The head runs from 1.46 to 1.78 with its middle at 1.62. The face, eyes, glasses and
    // moustache are placed from that middle, so they move together when the heights change.
    const float headBottom = kShoulders + 0.04f;
    const float headHeight = kHeadTop - headBottom;
    const Vector3 head{0.3f, headHeight, 0.28f};
    const float middle = headBottom + headHeight / 2;
    Engine::GameObject& root = figure.gameObject();
    Engine::GameObject& face =
        SceneWorld::AddShape(root, "Head", Engine::Mesh::Box(head), SceneWorld::Flat(kWhite), {0, middle, 0});
    figure.skinRenderers.emplace_back(*face.GetComponent<Engine::MeshRenderer>());
    // The neck spans 1.41 to 1.47 and so overlaps both the shirt and the head by 0.01, leaving no
    // gap.
    Engine::GameObject& neck = SceneWorld::AddShape(root, "Neck", Engine::Mesh::Box({0.12f, 0.06f, 0.12f}),
                                                    SceneWorld::Flat(kWhite), {0, kShoulders + 0.02f, 0});
    figure.skinRenderers.emplace_back(*neck.GetComponent<Engine::MeshRenderer>());
    for (float x : {-0.07f, 0.07f}) {
        // The eye's back lies on the face's front at z = -0.14, and its 0.01 of depth stands out
        // from it.
        Engine::GameObject& eye = SceneWorld::AddShape(root, "Eye", Engine::Mesh::Box({0.05f, 0.04f, 0.01f}),
                                                       SceneWorld::Flat(kWhite), {x, middle + 0.03f, -0.145f});
        figure.eyeRenderers.emplace_back(*eye.GetComponent<Engine::MeshRenderer>());
    }
    // Hands at the ends of the sleeves.
    for (float x : {-0.3f, 0.3f}) {
        // A hand reaches from 0.82 to 0.92, where the sleeve ends. It hangs from the figure rather
        // than the body, so it does not widen with the shirt.
        Engine::GameObject& hand = SceneWorld::AddShape(root, "Hand", Engine::Mesh::Box({0.1f, 0.1f, 0.1f}),
                                                        SceneWorld::Flat(kWhite), {x, kShoulders - 0.55f, 0});
        figure.skinRenderers.emplace_back(*hand.GetComponent<Engine::MeshRenderer>());
    }

    std::vector<Engine::Ref<Engine::Renderer>>& hair = figure.hairRenderers;
    AddPart(figure, Slot::Hair, "HairShort", {{{0.32f, 0.08f, 0.3f}, {0, kHeadTop + 0.02f, 0}, kWhite}}, &hair);
    // The second box is the length at the back: it falls from 1.79 to 1.43, just above the
    // shoulders.
    AddPart(figure, Slot::Hair, "HairLong",
            {{{0.33f, 0.08f, 0.31f}, {0, kHeadTop + 0.02f, 0}, kWhite},
             {{0.34f, 0.36f, 0.08f}, {0, kHeadTop - 0.17f, 0.14f}, kWhite}},
            &hair);
    AddPart(figure, Slot::Hair, "HairCrest", {{{0.08f, 0.14f, 0.28f}, {0, kHeadTop + 0.06f, 0}, kWhite}}, &hair);
    AddPart(figure, Slot::Hair, "HairCurls",
            {{{0.38f, 0.14f, 0.36f}, {0, kHeadTop + 0.04f, 0}, kWhite},
             {{0.06f, 0.16f, 0.2f}, {-0.17f, kHeadTop - 0.08f, 0}, kWhite},
             {{0.06f, 0.16f, 0.2f}, {0.17f, kHeadTop - 0.08f, 0}, kWhite}},
            &hair);
    // Beards have a slot of their own but share the hair's renderer list, so one hair colour
    // covers both.
    AddPart(figure, Slot::Beard, "BeardFull", {{{0.3f, 0.14f, 0.06f}, {0, headBottom + 0.06f, -0.14f}, kWhite}}, &hair);
    AddPart(figure, Slot::Beard, "Moustache", {{{0.16f, 0.03f, 0.03f}, {0, middle - 0.05f, -0.15f}, kWhite}}, &hair);

    // From here on no renderer list is passed, so these parts keep the colours given here. The
    // cap's second box is the peak, which reaches 0.14 beyond the face.
    AddPart(figure, Slot::Hat, "Cap",
            {{{0.33f, 0.09f, 0.31f}, {0, kHeadTop + 0.05f, 0}, {0.75f, 0.2f, 0.15f, 1}},
             {{0.3f, 0.02f, 0.16f}, {0, kHeadTop + 0.01f, -0.2f}, {0.75f, 0.2f, 0.15f, 1}}});
    // The brim ends at 1.80, and the crown stands on it up to 2.10.
    AddPart(figure, Slot::Hat, "TopHat",
            {{{0.46f, 0.02f, 0.44f}, {0, kHeadTop + 0.01f, 0}, {0.1f, 0.1f, 0.12f, 1}},
             {{0.28f, 0.3f, 0.26f}, {0, kHeadTop + 0.17f, 0}, {0.1f, 0.1f, 0.12f, 1}}});
    AddPart(figure, Slot::Hat, "Beanie", {{{0.34f, 0.14f, 0.32f}, {0, kHeadTop + 0.04f, 0}, {0.2f, 0.55f, 0.6f, 1}}});

    // One bar crosses both eyes at their height, its front at z = -0.165 ahead of theirs at -0.15.
    AddPart(figure, Slot::Accessory, "Glasses",
            {{{0.26f, 0.06f, 0.02f}, {0, middle + 0.03f, -0.155f}, {0.08f, 0.08f, 0.1f, 1}}});
    AddPart(figure, Slot::Accessory, "Necklace",
            {{{0.2f, 0.04f, 0.02f}, {0, kShoulders - 0.1f, -0.14f}, {0.95f, 0.78f, 0.25f, 1}}});
    // Its front, at z = -0.165, is ahead of the shirt's trim, which it overlaps in height.
    AddPart(figure, Slot::Accessory, "BowTie",
            {{{0.16f, 0.07f, 0.03f}, {0, kShoulders - 0.04f, -0.15f}, {0.55f, 0.1f, 0.3f, 1}}});
}

void AddShoes(Engine::CharacterCustomization& figure)
{
    // Each shoe is centred under a leg but set 0.03 forward, so the toe sticks out 0.07 past the
    // trouser leg and the heel only 0.01.
    const Vector3 shoe{0.2f, 0.08f, 0.3f};
    for (auto [name, colour] :
         {std::pair{"ShoesBrown", Color{0.35f, 0.2f, 0.1f, 1}}, std::pair{"ShoesWhite", Color{0.9f, 0.9f, 0.88f, 1}}}) {
        AddPart(figure, Slot::Shoes, name,
                {{shoe, {-0.12f, 0.04f, -0.03f}, colour}, {shoe, {0.12f, 0.04f, -0.03f}, colour}});
    }
}

}  // namespace

// The component comes first because each helper appends to its lists, and the body must exist
// before the shirts and trousers are moved under it. On return every slot part is still hidden, so
// only the white head, neck, eyes and hands show until a look is applied.
Engine::CharacterCustomization& AddDeskFigure(Engine::GameObject& parent)
{
    Engine::GameObject& object = parent.CreateChild("Figure");
    auto& figure = object.AddComponent<Engine::CharacterCustomization>();
    // The body widens with the look: the shirts and trousers hang from it.
    Engine::GameObject& body = object.CreateChild("Body");
    figure.body = body.transform();
    AddShirts(figure, body);
    AddTrousers(figure, body);
    AddHead(figure);
    AddShoes(figure);
    return figure;
}

}  // namespace App
