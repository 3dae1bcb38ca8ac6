/*
 * Finds the components of one RectTransform's object that take part in layout and keeps them with
 * their casts, so that repeated passes need no new dynamic_cast. The lists sit on the
 * RectTransform, stamped with the UiRevision component counter, and are rebuilt only when the
 * stamp differs. Enabled states stay out of the cache: a part asks its behaviour at each query, so
 * switching a component on or off needs no rebuild.
 */
#include "engine/ui/internal/LayoutParts.h"

#include <typeinfo>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/internal/UiRevision.h"

namespace Engine::internal {

namespace {

// Exact types only: a subclass may read inputs the per-frame pass does not know of.
void Classify(const Component& component, LayoutKind& kind, const void*& typed)
{
    // typeid of a reference to a polymorphic class gives the dynamic type, so a class derived from
    // Image matches nothing here and keeps kind Other with a null typed pointer.
    const std::type_info& type = typeid(component);
    if (type == typeid(Image)) {
        kind = LayoutKind::Image;
        typed = static_cast<const Image*>(&component);
    } else if (type == typeid(Text)) {
        kind = LayoutKind::Text;
        typed = static_cast<const Text*>(&component);
    } else if (type == typeid(LayoutElement)) {
        kind = LayoutKind::LayoutElement;
        typed = static_cast<const LayoutElement*>(&component);
    } else if (type == typeid(HorizontalLayoutGroup)) {
        kind = LayoutKind::Line;
        // A void pointer must be cast back to exactly the type it was made from. Rows and columns
        // are both stored as their shared base, so one cast serves the whole kind Line.
        typed =
            static_cast<const HorizontalOrVerticalLayoutGroup*>(static_cast<const HorizontalLayoutGroup*>(&component));
    } else if (type == typeid(VerticalLayoutGroup)) {
        kind = LayoutKind::Line;
        typed =
            static_cast<const HorizontalOrVerticalLayoutGroup*>(static_cast<const VerticalLayoutGroup*>(&component));
    } else if (type == typeid(GridLayoutGroup)) {
        kind = LayoutKind::Grid;
        typed = static_cast<const GridLayoutGroup*>(&component);
    } else if (type == typeid(ContentSizeFitter)) {
        kind = LayoutKind::Fitter;
        typed = static_cast<const ContentSizeFitter*>(&component);
    }
}

}  // namespace

bool LayoutElementPart::enabled() const
{
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

bool LayoutControllerPart::enabled() const
{
    return behaviour == nullptr || behaviour->isActiveAndEnabled();
}

const LayoutParts& LayoutParts::Of(const RectTransform& rect)
{
    if (!rect.parts) rect.parts = std::make_unique<LayoutParts>();
    LayoutParts& parts = *rect.parts;
    // The counter starts at 1 and a new LayoutParts has key 0, so the first lookup always
    // collects.
    if (parts.key == UiRevision::components) return parts;
    parts.key = UiRevision::components;
    // Refilling in place ends the life of the old parts: pointers to them must not be kept across
    // a change of the counter.
    parts.elements.clear();
    parts.controllers.clear();
    for (const auto& owned : rect.gameObject().Components()) {
        Component* component = owned.get();
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (auto* element = dynamic_cast<ILayoutElement*>(component)) {
            LayoutElementPart part;
            part.element = element;
            part.behaviour = behaviour;
            Classify(*component, part.kind, part.typed);
            part.group = dynamic_cast<const LayoutGroup*>(component);
            part.override = dynamic_cast<const LayoutElement*>(component);
            parts.elements.push_back(part);
        }
        // Not an else: a component that implements both interfaces gets a part in both lists.
        if (auto* controller = dynamic_cast<ILayoutController*>(component)) {
            LayoutControllerPart part;
            part.controller = controller;
            part.behaviour = behaviour;
            Classify(*component, part.kind, part.typed);
            parts.controllers.push_back(part);
        }
    }
    return parts;
}

}  // namespace Engine::internal
