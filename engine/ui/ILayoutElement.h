#pragma once

namespace Engine {

/// A component that tells layout groups and fitters how big its object wants to be.
///
/// A layout pass first asks every element for its horizontal input (children before parents), then places along
/// x, then asks for the vertical input, then places along y; sizes read in between are those of the last
/// `CalculateLayoutInput...` call. A negative value means "no opinion". Where several elements on one object give
/// a value, the one with the highest `layoutPriority` wins, and among equals the largest.
class ILayoutElement {
public:
    ILayoutElement();
    ILayoutElement(const ILayoutElement&) = default;
    ILayoutElement& operator=(const ILayoutElement&) = default;
    virtual ~ILayoutElement();
    /// Compute the horizontal sizes (children's are known by now).
    virtual void CalculateLayoutInputHorizontal() {}
    /// Compute the vertical sizes (the widths are set by now).
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float minWidth() const { return -1.0f; }
    [[nodiscard]] virtual float preferredWidth() const { return -1.0f; }
    [[nodiscard]] virtual float flexibleWidth() const { return -1.0f; }
    [[nodiscard]] virtual float minHeight() const { return -1.0f; }
    [[nodiscard]] virtual float preferredHeight() const { return -1.0f; }
    [[nodiscard]] virtual float flexibleHeight() const { return -1.0f; }
    /// Return the weight of this element's values against other elements on the same object.
    [[nodiscard]] virtual int layoutPriority() const { return 0; }
};

}  // namespace Engine
