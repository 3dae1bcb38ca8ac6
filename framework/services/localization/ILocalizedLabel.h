#pragma once

#include <memory>
#include <string>

#include "engine/Event.h"
#include "engine/text/FontStyle.h"

namespace Engine {
class Font;
class Object;
}  // namespace Engine

namespace Halvern::Localization {

/// What a text label offers the localized label layout controller that hosts in it: its size limits and font,
/// and the calls that show the laid-out text. The label calls `LocalizedLabelController::Initialize` with itself
/// and outlives the controller's use of it. Main thread.
class ILocalizedLabel {
public:
    virtual ~ILocalizedLabel() = default;

    /// Return the event raised when the label's font changes.
    [[nodiscard]] virtual ::Engine::Event<>& FontChanged() = 0;
    /// Return the widest the text may be, in the label's units.
    [[nodiscard]] virtual float MaximumWidth() const = 0;
    /// Return the tallest the text may be, in the label's units.
    [[nodiscard]] virtual float MaximumHeight() const = 0;
    /// Return the line spacing factor (1: the font's own).
    [[nodiscard]] virtual float LineSpacing() const = 0;
    /// Return the text's pixel size.
    [[nodiscard]] virtual int FontSize() const = 0;
    /// Return whether the text is fitted into the maximum size (shrunk, or wrapped first when allowed).
    [[nodiscard]] virtual bool Resize() const = 0;
    /// Return whether the label is active, so its text is worth laying out.
    [[nodiscard]] virtual bool IsActive() const = 0;
    /// Return whether the label reads rich-text tags, which then take no room.
    [[nodiscard]] virtual bool SupportRichText() const = 0;
    /// Return the label's own right-to-left flag (the controller does not read it).
    [[nodiscard]] virtual bool AlwaysApplyBiDi() const = 0;
    /// Set the label's own right-to-left flag.
    virtual void SetAlwaysApplyBiDi(bool value) = 0;
    /// Return the font the label draws with (null: none).
    [[nodiscard]] virtual std::shared_ptr<::Engine::Font> Font() const = 0;
    /// Set the font the label draws with.
    virtual void SetFont(std::shared_ptr<::Engine::Font> font) = 0;
    /// Return the style the label draws in.
    [[nodiscard]] virtual ::Engine::FontStyle FontStyle() const = 0;
    /// Return the scene object log lines about the label name as their context (null: none).
    [[nodiscard]] virtual const ::Engine::Object* Context() const = 0;
    /// Return the factor from the label's units to pixels.
    [[nodiscard]] virtual float FontPixelScale() const = 0;
    /// Show the text scaled by `scale` (finite, 0 to 1).
    virtual void ApplyScale(float scale) = 0;
    /// Show `text` (UTF-8, in visual order, lines separated by line feeds).
    virtual void SetText(const std::string& text) = 0;
    /// Handle the end of an update: scale and text are set.
    virtual void Updated() = 0;
};

}  // namespace Halvern::Localization
