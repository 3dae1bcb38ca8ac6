#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/LayoutParts.h"
#include "engine/ui/internal/UiRevision.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

namespace {

using internal::LayoutControllerPart;
using internal::LayoutElementPart;
using internal::LayoutKind;
using internal::LayoutParts;

bool AnyEnabled(const std::vector<LayoutElementPart>& parts)
{
    return std::any_of(parts.begin(), parts.end(), [](const LayoutElementPart& part) { return part.enabled(); });
}

bool AnyEnabled(const std::vector<LayoutControllerPart>& parts)
{
    return std::any_of(parts.begin(), parts.end(), [](const LayoutControllerPart& part) { return part.enabled(); });
}

bool HasEnabledGroup(const RectTransform& rect)
{
    const std::vector<LayoutElementPart>& elements = LayoutParts::Of(rect).elements;
    return std::any_of(elements.begin(), elements.end(), [](const LayoutElementPart& part) {
        return part.group != nullptr && part.group->isActiveAndEnabled();
    });
}

enum class Pass { Horizontal, Vertical };

// Children before parents: a parent's sizes are made of its children's.
void Calculate(RectTransform& rect, Pass pass)
{
    if (!rect.gameObject().activeInHierarchy()) return;
    const std::vector<LayoutElementPart>& elements = LayoutParts::Of(rect).elements;
    // Below an object without layout elements nothing reads the sizes: its subtree is its own root, if any.
    if (!AnyEnabled(elements)) return;
    for (int i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = rect.GetChild(i)->AsRectTransform()) Calculate(*child, pass);
    }
    for (const LayoutElementPart& part : elements) {
        if (!part.enabled()) continue;
        if (pass == Pass::Horizontal) {
            part.element->CalculateLayoutInputHorizontal();
        } else {
            part.element->CalculateLayoutInputVertical();
        }
    }
}

// Parents before children: a child's room is what its parent gave it. Self-controllers go before groups.
void Control(RectTransform& rect, Pass pass)
{
    if (!rect.gameObject().activeInHierarchy()) return;
    const std::vector<LayoutControllerPart>& controllers = LayoutParts::Of(rect).controllers;
    if (!AnyEnabled(controllers)) return;
    for (const bool selfControllers : {true, false}) {
        for (const LayoutControllerPart& part : controllers) {
            if (!part.enabled() || part.controller->controlsSelf() != selfControllers) continue;
            if (pass == Pass::Horizontal) {
                part.controller->SetLayoutHorizontal();
            } else {
                part.controller->SetLayoutVertical();
            }
        }
    }
    for (int i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = rect.GetChild(i)->AsRectTransform()) Control(*child, pass);
    }
}

void Rebuild(RectTransform& root)
{
    Calculate(root, Pass::Horizontal);
    Control(root, Pass::Horizontal);
    Calculate(root, Pass::Vertical);
    Control(root, Pass::Vertical);
}

// The topmost object of the chain of layout groups that `rect` sits in (itself when its parent has none).
RectTransform& LayoutRoot(RectTransform& rect)
{
    RectTransform* root = &rect;
    while (Transform* parentTransform = root->parent()) {
        RectTransform* parent = parentTransform->AsRectTransform();
        if (parent == nullptr || !HasEnabledGroup(*parent)) break;
        root = parent;
    }
    return *root;
}

// Everything a layout pass below one root reads, written out so that two frames can be compared exactly.
class Signature {
public:
    void Clear()
    {
        words.clear();
        unknown = false;
    }
    void Add(std::uint64_t value) { words.push_back(value); }
    void Add(float value) { words.push_back(std::bit_cast<std::uint32_t>(value)); }
    void Add(int value) { words.push_back(static_cast<std::uint32_t>(value)); }
    void Add(bool value) { words.push_back(value ? 1u : 0u); }
    void Add(const void* pointer) { words.push_back(reinterpret_cast<std::uintptr_t>(pointer)); }
    void Add(const Vector2& value)
    {
        Add(value.x);
        Add(value.y);
    }
    void Add(const RectOffset& padding)
    {
        Add(padding.left);
        Add(padding.right);
        Add(padding.top);
        Add(padding.bottom);
    }
    template <class Enum>
    requires std::is_enum_v<Enum>
    void Add(Enum value) { Add(static_cast<int>(value)); }

    // A component whose inputs are not known: its layout must be rebuilt every frame.
    void MarkUnknown() { unknown = true; }

    [[nodiscard]] bool unknownInputs() const { return unknown; }
    [[nodiscard]] bool operator==(const Signature& other) const { return words == other.words; }
    void Swap(Signature& other)
    {
        words.swap(other.words);
        std::swap(unknown, other.unknown);
    }

private:
    std::vector<std::uint64_t> words;
    bool unknown = false;
};

void AddText(Signature& out, const Text& text)
{
    out.Add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text.text)));
    out.Add(static_cast<std::uint64_t>(text.text.size()));
    out.Add(static_cast<const void*>(text.font.get()));
    out.Add(text.fontSize);
    out.Add(text.fontStyle);
    out.Add(text.alignment);
    out.Add(text.lineSpacing);
    out.Add(text.supportRichText);
    out.Add(text.horizontalOverflow);
    out.Add(text.verticalOverflow);
    out.Add(text.resizeTextForBestFit);
    out.Add(text.resizeTextMinSize);
    out.Add(text.resizeTextMaxSize);
    out.Add(text.alignByGeometry);
    // The text layout code installs its measure once; a different one measures differently.
    out.Add(static_cast<bool>(Text::measure));
    out.Add(static_cast<std::uint64_t>(Text::measure ? Text::measure.target_type().hash_code() : 0));
}

void AddLine(Signature& out, const HorizontalOrVerticalLayoutGroup& group)
{
    out.Add(group.padding);
    out.Add(group.childAlignment);
    out.Add(group.spacing);
    out.Add(group.childForceExpandWidth);
    out.Add(group.childForceExpandHeight);
    out.Add(group.childControlWidth);
    out.Add(group.childControlHeight);
    out.Add(group.childScaleWidth);
    out.Add(group.childScaleHeight);
    out.Add(group.reverseArrangement);
}

void AddGrid(Signature& out, const GridLayoutGroup& group)
{
    out.Add(group.padding);
    out.Add(group.childAlignment);
    out.Add(group.cellSize);
    out.Add(group.spacing);
    out.Add(group.startCorner);
    out.Add(group.startAxis);
    out.Add(group.constraint);
    out.Add(group.constraintCount);
}

void AddElement(Signature& out, const LayoutElementPart& part)
{
    switch (part.kind) {
        case LayoutKind::Image: {
            const auto& image = *static_cast<const Image*>(part.typed);
            out.Add(image.preferredWidth());
            out.Add(image.preferredHeight());
            break;
        }
        case LayoutKind::Text:
            AddText(out, *static_cast<const Text*>(part.typed));
            break;
        case LayoutKind::LayoutElement: {
            const auto& element = *static_cast<const LayoutElement*>(part.typed);
            out.Add(element.ignoreLayout);
            out.Add(element.minWidth());
            out.Add(element.minHeight());
            out.Add(element.preferredWidth());
            out.Add(element.preferredHeight());
            out.Add(element.flexibleWidth());
            out.Add(element.flexibleHeight());
            out.Add(element.layoutPriority());
            break;
        }
        case LayoutKind::Line:
            AddLine(out, *static_cast<const HorizontalOrVerticalLayoutGroup*>(part.typed));
            break;
        case LayoutKind::Grid:
            AddGrid(out, *static_cast<const GridLayoutGroup*>(part.typed));
            break;
        case LayoutKind::Fitter:
        case LayoutKind::Other:
            out.MarkUnknown();
            break;
    }
}

// Every RectTransform below the root: the pass reads the rectangles, places, scales, activity and layout
// components of the objects it visits and of the children of the groups among them.
void Write(Signature& out, const RectTransform& rect)
{
    const GameObject& object = rect.gameObject();
    out.Add(object.activeInHierarchy());
    if (!object.activeInHierarchy()) return;
    out.Add(rect.revision());
    const Vector3 local = rect.localPosition();
    out.Add(local.x);
    out.Add(local.y);
    const Vector3 scale = rect.localScale();
    out.Add(scale.x);
    out.Add(scale.y);
    const LayoutParts& parts = LayoutParts::Of(rect);
    for (const LayoutElementPart& part : parts.elements) {
        const bool enabled = part.enabled();
        out.Add(enabled);
        if (enabled) AddElement(out, part);
    }
    for (const LayoutControllerPart& part : parts.controllers) {
        const bool enabled = part.enabled();
        out.Add(enabled);
        if (!enabled) continue;
        if (part.kind == LayoutKind::Fitter) {
            const auto& fitter = *static_cast<const ContentSizeFitter*>(part.typed);
            out.Add(fitter.horizontalFit);
            out.Add(fitter.verticalFit);
        } else if (part.kind != LayoutKind::Line && part.kind != LayoutKind::Grid) {
            out.MarkUnknown();  // groups wrote their settings as elements
        }
    }
    out.Add(rect.childCount());
    for (int i = 0; i < rect.childCount(); ++i) {
        if (const RectTransform* child = rect.GetChild(i)->AsRectTransform()) Write(out, *child);
    }
}

// The root's rectangle comes from outside the subtree (its parent may have moved to another parent, which
// leaves its revision alone); every other rectangle below follows from it and the revisions.
void WriteRoot(Signature& out, const RectTransform& root)
{
    const Rect area = root.rect();
    out.Add(area.x);
    out.Add(area.y);
    out.Add(area.width);
    out.Add(area.height);
    Write(out, root);
}

// The frame's layout roots and what their last pass saw.
struct RootState {
    RectTransform* root = nullptr;
    Signature after;       // the inputs as the last pass left them
    bool settled = false;  // the last pass changed none of its inputs: an unchanged root needs no pass
};

struct FrameLayouts {
    std::uint64_t structureKey = 0;
    std::vector<GameObject*> sceneRoots;
    std::vector<const Behaviour*> candidates;  // groups, then fitters, of active objects, in hierarchy order
    std::vector<bool> candidatesEnabled;
    std::vector<bool> scratchEnabled;
    std::vector<RootState> roots;
    Signature before;
};

FrameLayouts& Layouts()
{
    static FrameLayouts layouts;
    return layouts;
}

void FindCandidates(FrameLayouts& layouts)
{
    layouts.candidates.clear();
    for (const LayoutGroup* group : FindObjectsOfType<LayoutGroup>())
        layouts.candidates.push_back(group);
    for (const ContentSizeFitter* fitter : FindObjectsOfType<ContentSizeFitter>())
        layouts.candidates.push_back(fitter);
}

void FindRoots(FrameLayouts& layouts)
{
    // A root found again keeps what its last pass saw: its signature tells whether it changed meanwhile (a new
    // object at the same address has new revisions, so it never matches an old one's).
    std::vector<RootState> previous;
    previous.swap(layouts.roots);
    for (const Behaviour* candidate : layouts.candidates) {
        if (!candidate->isActiveAndEnabled()) continue;
        RectTransform* rect = candidate->gameObject().transform().AsRectTransform();
        if (rect == nullptr) continue;
        RectTransform* root = &LayoutRoot(*rect);
        const bool known = std::any_of(layouts.roots.begin(), layouts.roots.end(),
                                       [root](const RootState& state) { return state.root == root; });
        if (known) continue;
        const auto kept = std::find_if(previous.begin(), previous.end(),
                                       [root](const RootState& state) { return state.root == root; });
        layouts.roots.push_back(kept != previous.end() ? std::move(*kept) : RootState{root, {}, false});
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot)
{
    Rebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    (void)rect;
    internal::EnsureUiSystem();
}

void LayoutRebuilder::RebuildAll()
{
    FrameLayouts& layouts = Layouts();
    // The roots change only with the hierarchy, the layout components or the groups' and fitters' enabled states.
    std::vector<GameObject*> sceneRoots = internal::RootsOfLoadedScenes();
    const std::uint64_t key = internal::UiRevision::StructureKey();
    bool rootsStale = false;
    if (key != layouts.structureKey || sceneRoots != layouts.sceneRoots) {
        layouts.structureKey = key;
        layouts.sceneRoots = std::move(sceneRoots);
        FindCandidates(layouts);
        rootsStale = true;
    }
    layouts.scratchEnabled.clear();
    for (const Behaviour* candidate : layouts.candidates)
        layouts.scratchEnabled.push_back(candidate->isActiveAndEnabled());
    if (rootsStale || layouts.scratchEnabled != layouts.candidatesEnabled) {
        layouts.candidatesEnabled.swap(layouts.scratchEnabled);
        FindRoots(layouts);
    }
    // A root found inside another root's subtree is rebuilt by it (its parent has no group but an ancestor
    // might): rebuilding it again is harmless, so no pruning is needed for correctness.
    //
    // A pass is skipped only when it would change nothing: the root's inputs are as its last pass left them and
    // that pass changed none of them (so the same pass again gives the same result). Any change, made by hand or
    // by another root's pass, shows in the inputs and brings the pass back.
    Signature& before = layouts.before;
    for (RootState& state : layouts.roots) {
        before.Clear();
        WriteRoot(before, *state.root);
        if (state.settled && !before.unknownInputs() && before == state.after) continue;
        Rebuild(*state.root);
        state.after.Clear();
        WriteRoot(state.after, *state.root);
        state.settled = !state.after.unknownInputs() && state.after == before;
    }
}

}  // namespace Engine
