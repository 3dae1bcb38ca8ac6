#pragma once

#include <cstdint>
#include <vector>

namespace Engine {
class Behaviour;
class ContentSizeFitter;
class GridLayoutGroup;
class HorizontalOrVerticalLayoutGroup;
class ILayoutController;
class ILayoutElement;
class Image;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Engine::internal {

/// The kinds of layout component whose inputs the per-frame pass knows how to read; `Other` is anything else,
/// whose layout is rebuilt every frame since its inputs are unknown.
enum class LayoutKind : std::uint8_t { Other, Image, Text, LayoutElement, Line, Grid, Fitter };

/// One layout element of an object, with the casts done once.
struct LayoutElementPart {
    ILayoutElement* element = nullptr;
    const Behaviour* behaviour = nullptr;  // null: always counts as enabled
    LayoutKind kind = LayoutKind::Other;
    const void* typed = nullptr;              // the element as its `kind`'s type
    const LayoutGroup* group = nullptr;       // set for layout groups
    const LayoutElement* override = nullptr;  // set for LayoutElement
    [[nodiscard]] bool enabled() const;
};

/// One layout controller of an object, with the casts done once.
struct LayoutControllerPart {
    ILayoutController* controller = nullptr;
    const Behaviour* behaviour = nullptr;
    LayoutKind kind = LayoutKind::Other;
    const void* typed = nullptr;
    [[nodiscard]] bool enabled() const;
};

/// The layout elements and controllers of one RectTransform's object, in component order, kept on the
/// RectTransform and collected again only when UI components were made or destroyed somewhere.
struct LayoutParts {
    std::uint64_t key = 0;
    std::vector<LayoutElementPart> elements;
    std::vector<LayoutControllerPart> controllers;

    /// Return the parts of `rect`'s object, collecting them when stale.
    static const LayoutParts& Of(const RectTransform& rect);
};

}  // namespace Engine::internal
