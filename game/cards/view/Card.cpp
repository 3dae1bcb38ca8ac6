/*
 * Turns one design and one instance into what a card view shows. `SetMetaData` stores both
 * pointers before it paints anything, because the private `Apply` helpers read them unchecked;
 * then come the materials and colours, the texts, the price and the badges. A view can be bound
 * again and again, so a bind also writes the plain state of texts, badges and outlines instead of
 * assuming a fresh view. The alternative look is built in layers, a reset first and the highlights
 * over it, and both looks replace mesh materials through `SetSlot`.
 */
#include "game/cards/view/Card.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/Random.h"
#include "engine/world/Sprite.h"
#include "game/cards/balance/GameBalance.h"
#include "game/cards/database/CardDatabase.h"
#include "game/cards/hooks/ICurrencies.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardMetaData.h"
#include "game/cards/model/CardPackMetaData.h"
#include "game/cards/rolling/CardGameManager.h"
#include "game/foundation/hooks/UpwardHook.h"

namespace Game {

namespace {

// Material slots of the card mesh.
constexpr std::size_t kBorderSlot = 0;
constexpr std::size_t kBackSlot = 1;
constexpr std::size_t kFaceSlot = 2;

// The power roll: Random.Range(2, 5), whose upper end is excluded, plus a tenth of the value rounded up.
constexpr int kPowerFrom = 2;
constexpr int kPowerTo = 5;
constexpr double kValuePerPower = 10;

// An empty path gives null without asking the loader, and the caller assigns that null, so a
// design without a picture clears the one shown before.
std::shared_ptr<Engine::Sprite> SpriteAt(const std::string& path)
{
    return path.empty() ? nullptr : Engine::Resources::Load<Engine::Sprite>(path);
}

// Empty text is written too, so a view that is bound again does not keep the last card's words.
void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* shown = label.Get()) shown->text = text;
}

void SetTextColour(const Engine::Ref<Engine::Text>& label, const Engine::Color& colour)
{
    if (Engine::Text* shown = label.Get()) shown->color = colour;
}

void Show(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* found = object.Get()) found->SetActive(shown);
}

void Enable(const Engine::Ref<Engine::Image>& image, bool on)
{
    if (Engine::Image* found = image.Get()) found->enabled = on;
}

// Works on a copy of the whole list, since the renderer takes its materials back as one list. A
// short list grows first: writing slot 2 of a mesh with one material makes three entries, with
// slot 1 null. A null `material` is stored like any other.
void SetSlot(Engine::Renderer& renderer, std::size_t slot, const std::shared_ptr<Engine::Material>& material)
{
    std::vector<std::shared_ptr<Engine::Material>> slots = renderer.sharedMaterials();
    if (slots.size() <= slot) slots.resize(slot + 1);
    slots[slot] = material;
    renderer.SetSharedMaterials(std::move(slots));
}

}  // namespace

void Card::SetMetaData(const std::shared_ptr<CardPackMetaData>& packet, const std::shared_ptr<CardMetaData>& card,
                       const std::shared_ptr<CardInstanceData>& instanceData)
{
    if (!card || !instanceData) {
        Engine::Debug::LogError("Card '" + gameObject().name + "' was given no design or no instance to show.", this);
        return;
    }
    metaData = card;
    instance = instanceData;
    if (packet) {
        instance->packet = packet;
        instance->packetID = packet->id;
    } else {
        Engine::Debug::LogWarning("Card '" + gameObject().name + "' shows '" + card->name +
                                      "' without a pack; it keeps \"" + instance->packetID + "\".",
                                  this);
    }

    // Read once so that the branches below agree within this bind. `ApplyBack` asks for the switch
    // itself, so a change to how the look is chosen has to reach it as well.
    const bool alternative = internal::IsAlternativeCards();
    if (!alternative) ApplyClassicMaterials(card->isGold);
    ApplyPalette();
    ApplyBack();

    if (Engine::Image* picture = icon.Get()) picture->sprite = SpriteAt(card->icon);
    if (Engine::Image* element = elementIcon.Get()) element->sprite = SpriteAt(card->elementIcon);
    SetText(name, card->name);
    SetText(subtitle, card->subtitle);
    ApplyRarityTag();

    ICurrencies* currencies = UpwardHook<ICurrencies>::Current();
    // Has to follow the assignment of the pack above: on an instance that still has none,
    // `GetValue` would take the selected pack instead.
    const double shownValue = GetValue(forceNew);
    SetText(cost, currencies != nullptr ? currencies->Format(shownValue, 1, false) : std::string());
    // The value is asked again without the forced bonus, so `savedValue` ends as the plain value.
    const int roll = Engine::Random::Range(kPowerFrom, kPowerTo);
    // The roll gives 2, 3 or 4. A value of 37 adds 4, the 3.7 rounded up, so the power lands
    // between 6 and 8. Each bind rolls anew, so binding the same instance twice can change its
    // power.
    instance->power = roll + static_cast<int>(std::ceil(GetValue(false) / kValuePerPower));

    // Only the classic look colours the value here; in the alternative look the reset and the
    // highlight below decide its colour, and the font stays as it is.
    if (!alternative) {
        if (Engine::Text* value = cost.Get()) {
            value->color = instance->isShiny ? Engine::Color::white : Engine::Color::black;
            value->font = instance->isShiny ? shinyValueFont : nonShinyValueFont;
        }
    }

    SetText(skill1, card->skill1);
    SetText(skill1Subtitle, card->skill1Subtitle);
    SetText(skill2, card->skill2);
    SetText(skill2Subtitle, card->skill2Subtitle);
    SetText(health, card->health);
    SetText(defense, card->defense);
    SetText(attack, card->attack);

    Show(firstEdition, instance->isFirstEdition);
    // Every bind clears these, so a caller that wants one of them shown has to turn it on after
    // `SetMetaData`.
    for (const auto* badge :
         {&newCard, &shinyCard, &firstEditionCard, &topTrumpCard, &cardAddedSetBanner, &duplicateBanner})
        Show(*badge, false);

    // The order matters, as each step paints over the one before. A card both shiny and gold
    // passes through all three and ends with the gold face, while the value background from the
    // shiny step stays on.
    if (alternative) {
        ResetToNormalAlt();
        if (instance->isShiny) SetShinyForAlt();
        if (card->isGold) SetGoldForAlt();
        for (const auto& star : altGenStars)
            Show(star, false);
        // One star per generation up to the third; later generations keep the third.
        if (card->generation >= 1 && !altGenStars.empty()) {
            // Generation 2 gives index 1, and 5 is capped to 3 and gives index 2. The test for at
            // least 1 keeps a negative generation from becoming a huge unsigned number, which the
            // cap would turn into the third star.
            const std::size_t shown = std::min<std::size_t>(static_cast<std::size_t>(card->generation), 3) - 1;
            if (shown < altGenStars.size()) Show(altGenStars[shown], true);
        }
    }
}

double Card::GetValue(bool forceNewValue)
{
    if (!metaData || !instance) return 0;
    // A pack found here is stored in the shared instance, so later calls go on pricing by it even
    // after another pack is selected.
    if (!instance->packet) instance->packet = CardGameManager::selectedPacket();
    return instance->GetValue(*metaData, forceNewValue);
}

bool Card::IsNew()
{
    if (!metaData || !instance) return false;
    return instance->IsNew(*metaData);
}

void Card::ResetToNormalAlt()
{
    SetFace(normalCardMaterial);
    if (Engine::Image* picture = icon.Get()) {
        picture->transform().SetLocalScale(Engine::Vector3::one * kAltIconScale);
        if (auto* iconOutline = picture->GetComponent<Engine::Outline>()) iconOutline->enabled = false;
    }
    Enable(cardColourImage, true);
    Enable(BGImage, true);
    Show(shinyValueBG, false);
    // The text colours depend on the outline being there: a view without one keeps its name and
    // value colours. `Highlight` uses the same condition, so the two stay a matching pair.
    if (Engine::Outline* frame = outline.Get()) {
        frame->enabled = false;
        SetTextColour(name, Engine::Color::black);
        SetTextColour(cost, Engine::Color::black);
    }
}

void Card::SetShinyForAlt()
{
    // The flag chooses only the face. On an instance that is not shiny the outline, the white
    // texts and the value background still come on, so the caller decides whether to call this at
    // all.
    const bool shiny = instance && instance->isShiny;
    Highlight(shiny ? shinyCardMaterial : normalCardMaterial, true);
}

void Card::SetGoldForAlt()
{
    const bool gold = metaData && metaData->isGold;
    Highlight(gold ? goldCardMaterial : normalCardMaterial, false);
}

// These words are separate from the rarity tag's: 3 is "Unique" here but "EPIC" in
// `ApplyRarityTag`. A number outside the range stays visible, 7 giving "=7".
std::string Card::GetRarity(int valueRarity)
{
    switch (valueRarity) {
        case 1:
            return "Common";
        case 2:
            return "Rare";
        case 3:
            return "Unique";
        case 4:
            return "Legendary";
        default:
            return "=" + std::to_string(valueRarity);
    }
}

void Card::ApplyClassicMaterials(bool gold)
{
    Engine::Renderer* mesh = cardFront.Get();
    if (mesh == nullptr) return;
    // Gold wins over the instance's flags: a shiny first edition of a gold design gets the gold
    // border and face, and neither flag is read.
    if (gold) {
        SetSlot(*mesh, kBorderSlot, goldborderMaterial);
        SetSlot(*mesh, kBackSlot, goldCardMaterial);
        SetSlot(*mesh, kFaceSlot, goldCardMaterial);
        return;
    }
    SetSlot(*mesh, kBorderSlot, instance->isFirstEdition ? firstEditionBorderMaterial : normalBorderMaterial);
    SetSlot(*mesh, kFaceSlot, instance->isShiny ? shinyCardMaterial : normalCardMaterial);
}

void Card::ApplyPalette()
{
    // Without the colour image there is nothing to tint, so the search through the catalogue is
    // skipped.
    if (!cardColourImage) return;
    const CardDatabase* database = CardDatabase::instance.Get();
    if (database == nullptr) return;
    // The palette entry of the first catalogue design of this name and generation; none: the colours stay.
    const CardMetaData* design = nullptr;
    for (const auto& candidate : database->cards) {
        if (candidate && candidate->name == metaData->name && candidate->generation == metaData->generation) {
            design = candidate.get();
            break;
        }
    }
    if (design == nullptr) return;
    // The colour key comes from the catalogue's entry, not from `metaData`, so a bound design that
    // is a separate object still gets the catalogue's palette.
    const CardDatabase::FaceColours colours = database->FaceColoursOf(design->altCardColor);
    cardColourImage->color = colours.bg;
    if (Engine::Image* inner = genInner.Get()) inner->color = colours.genInner;
    if (Engine::Image* outer = genOuter.Get()) outer->color = colours.genOuter;
    SetTextColour(name, colours.name);
}

void Card::ApplyBack()
{
    Engine::Renderer* mesh = cardFront.Get();
    if (mesh == nullptr) return;
    if (!notedBack) {
        const auto& slots = mesh->sharedMaterials();
        if (slots.size() > kBackSlot) authoredBack = slots[kBackSlot];
        notedBack = true;
    }
    // A reused view puts its own back again, so the last card's back texture or gold does not stay behind.
    const bool goldBack = metaData->isGold && !internal::IsAlternativeCards();
    if (!goldBack && authoredBack) SetSlot(*mesh, kBackSlot, authoredBack);
    if (!instance->isShiny) return;
    const std::shared_ptr<Engine::Texture>* backs[] = {&commonBackTexture, &rareBackTexture, &epicBackTexture,
                                                       &legendaryBackTexture};
    // Guards the index below: rarity 1 picks the common texture and 4 the legendary one. With
    // another rarity, or a texture left empty, the back stays as it is.
    if (instance->valueRarity < 1 || instance->valueRarity > 4) return;
    const std::shared_ptr<Engine::Texture>& back = *backs[instance->valueRarity - 1];
    if (!back) return;
    // Comes after the slot write above, which would otherwise replace the material that carries
    // this texture.
    if (std::shared_ptr<Engine::Material> own = mesh->material(kBackSlot))
        own->SetTexture(Engine::Material::kMainTexture, back);
}

void Card::ApplyRarityTag()
{
    if (!rarityTag) return;
    const int valueRarity = instance->valueRarity;
    if (valueRarity < 2 || valueRarity > 4) {  // common, or a rarity the tag has no colour for
        Show(rarityTag, false);
        // The last card may have tinted the background, so hiding the tag alone would leave its
        // colour behind the picture.
        if (Engine::Image* background = iconBG.Get()) background->color = Engine::Color::white;
        return;
    }
    static constexpr const char* kPrefixes[] = {"RARE x", "EPIC x", "LEGEND x"};
    const Engine::Color* colours[] = {&rareColor, &epicColor, &legendaryColor};
    const Engine::Color& colour = *colours[valueRarity - 2];
    Show(rarityTag, true);
    if (Engine::Image* tag = rarityTagImage.Get()) tag->color = colour;
    if (Engine::Image* background = iconBG.Get()) background->color = colour;

    // The tables start at different rarities: prefixes and colours at 2, the balance's list at 1.
    // Rarity 3 therefore reads prefix 1, "EPIC x", and balance entry 2; a multiplier of 2.5 makes
    // "EPIC x2.5". If the balance has no such entry, the error is logged and the label ends at the
    // "x".
    std::string label = kPrefixes[valueRarity - 2];
    const GameBalance* balance = GameBalance::instance.Get();
    const auto index = static_cast<std::size_t>(valueRarity - 1);
    if (balance != nullptr && index < balance->activeData->cards.size()) {
        label += Engine::NumberText::FormatRoundTrip(balance->activeData->cards[index].multiplier);
    } else {
        Engine::Debug::LogError("Card '" + gameObject().name + "': the balance has no multiplier of value rarity " +
                                    std::to_string(valueRarity) + ".",
                                this);
    }
    SetText(rarityLabel, label);
}

// Whatever this changes, `ResetToNormalAlt` sets back; an element added here needs its counterpart
// there, or it would stay on when the view next shows a plain card.
void Card::Highlight(const std::shared_ptr<Engine::Material>& face, bool showShinyValue)
{
    SetFace(face);
    if (Engine::Image* picture = icon.Get()) {
        picture->transform().SetLocalScale(Engine::Vector3::one * kAltHighlightIconScale);
        if (auto* iconOutline = picture->GetComponent<Engine::Outline>()) iconOutline->enabled = true;
    }
    Enable(cardColourImage, false);
    Enable(BGImage, false);
    // False leaves the background alone instead of hiding it, which is how the gold step keeps
    // what the shiny step turned on.
    if (showShinyValue) Show(shinyValueBG, true);
    if (Engine::Outline* frame = outline.Get()) {
        frame->enabled = true;
        SetTextColour(name, Engine::Color::white);
        SetTextColour(cost, Engine::Color::white);
    }
}

// Serves the alternative look, which changes the face without touching the border or back; the
// classic look writes this slot itself.
void Card::SetFace(const std::shared_ptr<Engine::Material>& face)
{
    if (Engine::Renderer* mesh = cardFront.Get()) SetSlot(*mesh, kFaceSlot, face);
}

}  // namespace Game
