#include "engine/ui/ILayoutElement.h"

#include "engine/ui/internal/UiRevision.h"

namespace Engine {

// Layout caches keep each object's elements: they collect them again after any element is made or destroyed.
ILayoutElement::ILayoutElement()
{
    internal::UiRevision::ComponentsChanged();
}

ILayoutElement::~ILayoutElement()
{
    internal::UiRevision::ComponentsChanged();
}

}  // namespace Engine
