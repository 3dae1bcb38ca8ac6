#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UiSystem.h"

namespace Engine {

namespace {

template <class T>
std::vector<T*> Enabled(const GameObject& object)
{
    std::vector<T*> found;
    for (T* component : object.GetComponents<T>()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) found.push_back(component);
    }
    return found;
}

bool HasEnabledGroup(const Transform* transform)
{
    return transform != nullptr && !Enabled<LayoutGroup>(transform->gameObject()).empty();
}

enum class Pass { Horizontal, Vertical };

// Children before parents: a parent's sizes are made of its children's.
void Calculate(RectTransform& rect, Pass pass)
{
    if (!rect.gameObject().activeInHierarchy()) return;
    const std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(rect.gameObject());
    // Below an object without layout elements nothing reads the sizes: its subtree is its own root, if any.
    if (elements.empty()) return;
    for (int i = 0; i < rect.childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) Calculate(*child, pass);
    }
    for (ILayoutElement* element : elements) {
        if (pass == Pass::Horizontal) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

// Parents before children: a child's room is what its parent gave it. Self-controllers go before groups.
void Control(RectTransform& rect, Pass pass)
{
    if (!rect.gameObject().activeInHierarchy()) return;
    std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(rect.gameObject());
    if (controllers.empty()) return;
    std::stable_partition(controllers.begin(), controllers.end(),
                          [](const ILayoutController* controller) { return controller->controlsSelf(); });
    for (ILayoutController* controller : controllers) {
        if (pass == Pass::Horizontal) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    }
    for (int i = 0; i < rect.childCount(); ++i) {
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i))) Control(*child, pass);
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
    while (auto* parent = dynamic_cast<RectTransform*>(root->parent())) {
        if (!HasEnabledGroup(parent)) break;
        root = parent;
    }
    return *root;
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
    std::vector<RectTransform*> roots;
    auto collect = [&](const GameObject& object) {
        auto* rect = dynamic_cast<RectTransform*>(&object.transform());
        if (rect == nullptr) return;
        RectTransform& root = LayoutRoot(*rect);
        if (std::find(roots.begin(), roots.end(), &root) == roots.end()) roots.push_back(&root);
    };
    for (const LayoutGroup* group : FindObjectsOfType<LayoutGroup>()) {
        if (group->isActiveAndEnabled()) collect(group->gameObject());
    }
    for (const ContentSizeFitter* fitter : FindObjectsOfType<ContentSizeFitter>()) {
        if (fitter->isActiveAndEnabled()) collect(fitter->gameObject());
    }
    // A root found inside another root's subtree is rebuilt by it (its parent has no group but an ancestor
    // might): rebuilding it again is harmless, so no pruning is needed for correctness.
    for (RectTransform* root : roots)
        Rebuild(*root);
}

}  // namespace Engine
