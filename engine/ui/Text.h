#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/text/FontStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalWrapMode.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalWrapMode.h"

namespace Engine {

class Font;

/// A graphic that draws a string in its RectTransform.
///
/// Sizes come from a replaceable measure (`measure`), which the text layout code sets; until then an estimate
/// from the font size and the number of characters stands in. Rich-text tags ("<b>", "<color=#fff>") take no room
/// when `supportRichText` is on.
class Text final : public Graphic, public ILayoutElement {
public:
    /// Return the size in canvas units that `text` takes at its own settings, breaking lines at `wrapWidth` (0 or
    /// less: only at line breaks).
    using MeasureFunction = std::function<Vector2(const Text& text, float wrapWidth)>;

    std::string text;            ///< UTF-8.
    std::shared_ptr<Font> font;  ///< Null: the built-in default font (`resolvedFont`).
    int fontSize = 14;           ///< In canvas units.
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;     ///< Multiplies the line height.
    bool supportRichText = true;  ///< Tags in `text` style it instead of being drawn.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;  ///< Draw at the largest size in min..max that fits the rectangle.
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool alignByGeometry = false;  ///< Align by the drawn glyphs rather than the font's metrics.

    /// The measure used for layout; empty: `EstimateSize`. Set once by the text layout code.
    static inline MeasureFunction measure;

    /// Return `font`, or the built-in default font when it is null (null only when that cannot be loaded).
    [[nodiscard]] std::shared_ptr<Font> resolvedFont() const;
    /// Return the size the text takes breaking lines at `wrapWidth` (0 or less: no breaking), through `measure`.
    [[nodiscard]] Vector2 Measure(float wrapWidth) const;
    /// Return the stand-in measure: half the font size per character, 1.15 font sizes per line.
    [[nodiscard]] static Vector2 EstimateSize(const Text& text, float wrapWidth);
    /// Return `text` with rich-text tags removed when `supportRichText` is on, else `text`.
    [[nodiscard]] std::string VisibleText() const;

    [[nodiscard]] float minWidth() const override { return 0.0f; }
    /// Return the width of the text on one line per line break.
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    /// Return the height of the text broken at the rectangle's width (when it wraps).
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }
};

}  // namespace Engine
