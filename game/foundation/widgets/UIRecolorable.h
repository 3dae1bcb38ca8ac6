#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace Engine {
class Image;
class Shadow;
class TextMeshLabel;
}  // namespace Engine

namespace Game {

/// Switches a widget between its base colours and an alternate look: greyed, or fixed alternate colours. The
/// upgrade tiles show with it whether an upgrade is affordable.
///
/// It works on the image, the text-mesh label and the shadow of its own object, any of which may be missing. The
/// base colours are captured once, when the object is created (the label's colour wins over the image's); greyed
/// means 40 % toward the colour's own grey level, then 40 % toward opaque black, alpha included. Main thread.
class UIRecolorable final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> image;         ///< Found on the same object.
    Engine::Ref<Engine::TextMeshLabel> text;  ///< Found on the same object.
    Engine::Ref<Engine::Shadow> shadow;       ///< Found on the same object.
    bool useAutomaticColors = true;           ///< Alternate look by greying; false: `altColor` and `shadowAltColor`.
    Engine::Color startColor;                 ///< Base colour of the image and label, once captured.
    Engine::Color shadowStartColor;           ///< Base colour of the shadow, once captured.
    Engine::Color altColor = Engine::Color::white;        ///< Fixed alternate colour of the image and label.
    Engine::Color shadowAltColor = Engine::Color::white;  ///< Fixed alternate colour of the shadow.
    bool savedColor = false;                              ///< The base colours have been captured.

    /// Show the base look (false) or the alternate look (true).
    void SetColor(bool alternate);
    /// With `useAutomaticColors`, give the widgets `color` as their new base look (the shadow 30 % toward opaque
    /// black from it); without, nothing happens.
    void SetBaseColor(const Engine::Color& color);

protected:
    /// Find the widgets, then capture the base colours.
    void Awake() override;

private:
    void FindWidgets();
    void SaveColors();
    void Apply(const Engine::Color& color, const Engine::Color& shadowColor) const;
};

}  // namespace Game
