/*
 * Recolours the widgets of one object by capturing their colours once and writing back either
 * those or colours derived from them. `SetColor` works from the captured base and not from what
 * the widget shows now, so repeated switches do not darken it further.
 */
#include "game/foundation/widgets/UIRecolorable.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextMeshLabel.h"

namespace Game {

namespace {

// `from` moved `part` of the way toward `to`, every channel alpha included.
Engine::Color Toward(const Engine::Color& from, const Engine::Color& to, float part)
{
    return Engine::Color::LerpUnclamped(from, to, part);
}

Engine::Color Grey(const Engine::Color& k)
{
    // The weights add up to 1, so a grey keeps its own level. Pure red has level 0.299: its red
    // channel goes from 1 to about 0.72 here and to about 0.43 after the step toward black.
    const float level = 0.299f * k.r + 0.587f * k.g + 0.114f * k.b;
    const Engine::Color toGrey = Toward(k, Engine::Color(level, level, level, 1), 0.4f);
    return Toward(toGrey, Engine::Color::black, 0.4f);
}

}  // namespace

void UIRecolorable::Awake()
{
    FindWidgets();
    SaveColors();
}

void UIRecolorable::FindWidgets()
{
    image = GetComponent<Engine::Image>();
    text = GetComponent<Engine::TextMeshLabel>();
    shadow = GetComponent<Engine::Shadow>();
}

void UIRecolorable::SaveColors()
{
    // Without this test a later call would capture a greyed widget as its own base.
    if (savedColor) return;
    savedColor = true;
    if (const Engine::Image* widget = image.Get()) startColor = widget->color;
    if (const Engine::TextMeshLabel* widget = text.Get()) startColor = widget->color;
    if (const Engine::Shadow* widget = shadow.Get()) shadowStartColor = widget->effectColor;
}

void UIRecolorable::Apply(const Engine::Color& color, const Engine::Color& shadowColor) const
{
    if (Engine::Image* widget = image.Get()) {
        widget->color = color;
        widget->SetDirty();
    }
    if (Engine::TextMeshLabel* widget = text.Get()) {
        widget->color = color;
        widget->SetDirty();
    }
    if (Engine::Shadow* widget = shadow.Get()) widget->effectColor = shadowColor;
}

void UIRecolorable::SetColor(bool alternate)
{
    SaveColors();
    if (!alternate) {
        Apply(startColor, shadowStartColor);
    } else if (useAutomaticColors) {
        Apply(Grey(startColor), Grey(shadowStartColor));
    } else {
        Apply(altColor, shadowAltColor);
    }
}

void UIRecolorable::SetBaseColor(const Engine::Color& color)
{
    // Looked up again, so the call also works before `Awake` has run.
    FindWidgets();
    if (!useAutomaticColors) return;
    Apply(color, Toward(color, Engine::Color::black, 0.3f));
    // Clearing the flag lets `SaveColors` read the colours just written back as the new base.
    savedColor = false;
    SaveColors();
}

}  // namespace Game
