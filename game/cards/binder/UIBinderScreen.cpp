/*
 * Drives the row of family dots on the binder's overlay. SetNumberPages fills pageDict from the
 * template, and the other two methods walk that map to show the current page and to colour
 * families with new cards, so they do nothing until it has run. Dots are held as references and
 * checked on each use.
 */
#include "game/cards/binder/UIBinderScreen.h"

#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Game {

namespace {

void Colour(Engine::GameObject& object, const Engine::Color& colour)
{
    if (auto* graphic = object.GetComponent<Engine::Graphic>()) graphic->color = colour;
}

Engine::GameObject* FillOf(const Engine::GameObject& dot)
{
    Engine::Transform* fill = dot.transform().Find(UIBinderScreen::kFillName);
    return fill != nullptr ? &fill->gameObject() : nullptr;
}

}  // namespace

void UIBinderScreen::OnCreated()
{
    UIBaseScreen::OnCreated();
    instance = *this;
    // The template serves only as a source for copies, so it must not show as a dot itself.
    if (Engine::GameObject* dot = paginationTemplate.Get()) dot->SetActive(false);
}

void UIBinderScreen::SetNumberPages(const std::vector<Binder::CardFamily>& families)
{
    const Engine::GameObject* dot = paginationTemplate.Get();
    if (dot == nullptr) return;
    for (const Binder::CardFamily& family : families) {
        // Earlier dots are not removed, so a second call would add another set and leave the first
        // without entries.
        Engine::GameObject* page = Engine::Instantiate(*dot, dot->transform().parent());
        if (page == nullptr) return;  // logged by the engine: the template was not built from one
        page->SetActive(true);
        pageDict[family.name] = *page;
    }
}

void UIBinderScreen::SetActivePage(const std::string& familyName)
{
    // A name without a dot switches every "Fill" off.
    for (const auto& [family, dot] : pageDict) {
        if (Engine::GameObject* page = dot.Get()) {
            if (Engine::GameObject* fill = FillOf(*page)) fill->SetActive(family == familyName);
        }
    }
}

void UIBinderScreen::RefreshNewFamilies()
{
    const Binder* binder = Binder::instance.Get();
    for (const auto& [family, dot] : pageDict) {
        Engine::GameObject* page = dot.Get();
        if (page == nullptr) continue;
        // Without a binder all dots turn white.
        const bool holdsNew = binder != nullptr && binder->HasNewCardOfFamily(family);
        const Engine::Color colour = holdsNew ? Engine::Color::red : Engine::Color::white;
        Colour(*page, colour);
        if (Engine::GameObject* fill = FillOf(*page)) Colour(*fill, colour);
    }
}

}  // namespace Game
