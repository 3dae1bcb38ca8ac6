/*
 * Turns the authored wheel file into the controller's records and builds the objects that show
 * them. Loading parses the file into plain text records, then converts and checks them before the
 * controller is changed. The piece template and the pointer are built in code, and their geometry
 * must agree: a pin sits at the same radius as the pointer, so it meets the pointer's trigger as
 * the wheel turns. The pin's tag, its place directly under the piece and the animator flag's name
 * are what the pointer's handlers rely on.
 */
#include "game/trade/wheel/WheelContent.h"

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerParameterType.h"
#include "engine/anim/AnimatorUpdateMode.h"
#include "engine/json/JsonUtility.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "engine/world/Sprite.h"
#include "engine/world/Texture2D.h"
#include "game/trade/internal/AuthoredContent.h"
#include "game/trade/wheel/GameController.h"
#include "game/trade/wheel/PieceObject.h"
#include "game/trade/wheel/Stopper.h"

namespace FortuneWheel {

namespace {

using Engine::UiKit::Anchor;

// A piece as written in the file. Category and colour stay text here so that Apply can report a
// bad value together with the piece's position.
struct PieceRecord {
    std::string category;
    std::string color;  // HTML colour
    int rewardAmount = 0;
    int rewardChance = 0;
    std::string confetti;  // texture path

    // The quoted names are the keys in the file, so renaming a member is harmless while changing a
    // key requires changing the file too.
    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"category", &PieceRecord::category},
                          Engine::JsonField{"color", &PieceRecord::color},
                          Engine::JsonField{"rewardAmount", &PieceRecord::rewardAmount},
                          Engine::JsonField{"rewardChance", &PieceRecord::rewardChance},
                          Engine::JsonField{"confetti", &PieceRecord::confetti}};
    }
};

struct IconRecord {
    std::string category;
    std::string icon;  // sprite path

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"category", &IconRecord::category},
                          Engine::JsonField{"icon", &IconRecord::icon}};
    }
};

// The whole file. The order of the pieces matters: a record's position becomes its piece index on
// the wheel.
struct WheelFile {
    bool controlResultReward = false;
    std::vector<IconRecord> categoryIcons;
    std::vector<PieceRecord> pieces;

    static constexpr auto JsonFields()
    {
        return std::tuple{Engine::JsonField{"controlResultReward", &WheelFile::controlResultReward},
                          Engine::JsonField{"categoryIcons", &WheelFile::categoryIcons},
                          Engine::JsonField{"pieces", &WheelFile::pieces}};
    }
};

// The match is exact and case-sensitive, so "Vip" gives no category and makes Apply fail.
std::optional<GameController::RewardEnum> CategoryNamed(const std::string& name)
{
    if (name == "COINS") return GameController::RewardEnum::COINS;
    if (name == "VIP") return GameController::RewardEnum::VIP;
    return std::nullopt;
}

// Fill the controller's records from the file; the error names the first record that does not fit.
bool Apply(const WheelFile& file, GameController& controller, std::string& error)
{
    // The count must match exactly, because sectorsAngles has one angle for each of the eight
    // pieces.
    if (file.pieces.size() != GameController::kPieceCount) {
        error = "the wheel needs " + std::to_string(GameController::kPieceCount) + " pieces";
        return false;
    }
    // Records are collected in local lists first, so an error in any later record returns with the
    // controller unchanged.
    std::vector<GameController::PieceFeatures> pieces;
    for (const PieceRecord& record : file.pieces) {
        const auto category = CategoryNamed(record.category);
        const auto color = Engine::Color::TryParseHtmlString(record.color);
        if (!category || !color) {
            // The list holds just the pieces accepted so far, so its size is the zero-based
            // position of the failing one: if the third record is bad, the message says piece 2.
            error = "piece " + std::to_string(pieces.size()) + " has an unknown category or colour";
            return false;
        }
        GameController::PieceFeatures piece;
        piece.rewardCategory = *category;
        piece.backgroundColor = *color;
        piece.rewardAmount = record.rewardAmount;
        // Thresholds are copied in file order because the controlled draw takes the first one that
        // reaches it: with 10 followed by 30, a draw of 25 picks piece 1.
        piece.rewardChance = record.rewardChance;
        // An empty path means no confetti texture, and the pointer stays null.
        if (!record.confetti.empty()) piece.confetiIcon = Engine::Resources::Load<Engine::Texture2D>(record.confetti);
        pieces.push_back(std::move(piece));
    }
    std::vector<GameController::CategoryIcons> icons;
    for (const IconRecord& record : file.categoryIcons) {
        const auto category = CategoryNamed(record.category);
        if (!category) {
            error = "category icon \"" + record.category + "\" has an unknown category";
            return false;
        }
        icons.push_back({*category, Engine::Resources::Load<Engine::Sprite>(record.icon)});
    }
    // All checks have passed, so the new lists replace the old ones together.
    controller.PiecesOfWheel = std::move(pieces);
    controller.categoryIcons = std::move(icons);
    controller.controlResultReward = file.controlResultReward;
    return true;
}

// Builds one piece around the wheel's centre, so rotating its root swings everything along the
// rim. Turning the pin's place (-r, 0) by 270 degrees gives (0, r), which is where the pointer
// stands.
void BuildPiece(Engine::GameObject& root)
{
    Engine::RectTransform::Require(root).SetSizeDelta({0, 0});  // turns about the wheel's centre
    auto& piece = root.AddComponent<PieceObject>();
    // The piece reads outwards along its local -x: under the pointer at the top once turned by 270 degrees.
    Engine::Image& background = Engine::UiKit::AddImage(root, "Background");
    background.raycastTarget = false;
    // As wide as the radius and centred at half of it, the background reaches from the wheel's
    // centre to the pin.
    Engine::UiKit::Place(background, Anchor::MiddleCenter, {WheelContent::kPinRadius, 150},
                         {-WheelContent::kPinRadius / 2, 0});
    Engine::Image& icon = Engine::UiKit::AddImage(root, "Icon");
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    Engine::UiKit::Place(icon, Anchor::MiddleCenter, {80, 80}, {-WheelContent::kPinRadius * 0.72f, 0});
    // The label gets its own holder because PieceObject hides the amount by deactivating the
    // label's parent. Placed directly under the root, it would hide the whole piece.
    Engine::GameObject& amountHolder = Engine::CreateObject("Amount");
    Engine::RectTransform::Require(amountHolder).SetParent(&root.transform(), false);
    Engine::UiKit::Place(amountHolder, Anchor::MiddleCenter, {160, 50}, {-WheelContent::kPinRadius * 0.42f, 0});
    Engine::Text& amount = Engine::UiKit::AddLabel(amountHolder, "Label", "", 34);
    Engine::UiKit::Stretch(amount);
    piece.backgroundImage = background;
    piece.rewardIcon = icon;
    piece.rewardAmount = amount;

    Engine::GameObject& pin = Engine::CreateObject("Pin");
    pin.tag = GameController::kPinTag;
    // The pin must be a direct child of the root, since Stopper looks for the PieceObject on the
    // pin's parent.
    Engine::RectTransform::Require(pin).SetParent(&root.transform(), false);
    Engine::UiKit::Place(pin, Anchor::MiddleCenter, {16, 16}, {-WheelContent::kPinRadius, 0});
    auto& collider = pin.AddComponent<Engine::CircleCollider2D>();
    collider.isTrigger = true;
    // Half the pin's 16 units of width, so the circle fills its rectangle.
    collider.radius = 8;
}

}  // namespace

// Apply's result and error text go back through the shared loader, which parses the resource into
// a WheelFile.
bool WheelContent::Load(GameController& controller, std::string_view resource)
{
    return Game::internal::LoadAuthored<WheelFile>(
        resource, "Wheel pieces",
        [&controller](const WheelFile& file, std::string& error) { return Apply(file, controller, error); });
}

std::shared_ptr<Engine::Template> WheelContent::PieceTemplate()
{
    return Game::internal::RegisteredTemplate(kPieceTemplateName, BuildPiece);
}

PieceObject& WheelContent::BuildPieceTemplate(Engine::Transform& parent)
{
    // The component can be dereferenced directly because BuildPiece adds a PieceObject to the
    // root.
    return *Game::internal::BuildInactive(*PieceTemplate(), parent).GetComponent<PieceObject>();
}

// The parent's centre must coincide with the wheel's, and the parent must not turn with the wheel,
// or the pointer would travel along with the pins.
Stopper& WheelContent::AddPointer(Engine::GameObject& parent)
{
    Engine::GameObject& pointer = Engine::CreateObject("Pointer");
    Engine::RectTransform::Require(pointer).SetParent(&parent.transform(), false);
    Engine::UiKit::Place(pointer, Anchor::MiddleCenter, {40, 60}, {0, kPinRadius});
    Engine::Image& arrow = Engine::UiKit::AddImage(pointer, "Arrow", {0.95f, 0.95f, 0.97f, 1.0f});
    arrow.raycastTarget = false;
    Engine::UiKit::Stretch(arrow);
    auto& body = pointer.AddComponent<Engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or contacts, so the pointer keeps its place while
    // pins pass.
    body.bodyType = Engine::RigidbodyType2D::Kinematic;
    auto& trigger = pointer.AddComponent<Engine::BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = {24, 40};

    auto& animator = pointer.AddComponent<Engine::Animator>();
    auto controller = std::make_shared<Engine::AnimatorController>("WheelPointer");
    // Declared through the same constant that Stopper sets, so the two names cannot drift apart.
    controller->AddParameter(Stopper::kPlayFlag, Engine::AnimatorControllerParameterType::Bool);
    controller->AddState("Idle", 1.0f, true);
    animator.runtimeAnimatorController = controller;
    // Unscaled time keeps the animator running when game time is slowed or paused.
    animator.updateMode = Engine::AnimatorUpdateMode::UnscaledTime;
    // Added after the animator, which Stopper picks up in Start. Its controller reference is left
    // for the caller to set; until then the pointer uses GameController::ins.
    return pointer.AddComponent<Stopper>();
}

}  // namespace FortuneWheel
