/*
 * Keeps a tree of string properties and sub-trees under text keys, looks them up by
 * separator-joined paths, and merges one tree into another. Children that came from parsing stay
 * in compact form until Expand turns them into property and tree lists, so code that needs those
 * lists gets them through Expand. Nodes may share one block of children, which is why identity
 * checks compare blocks and not node objects. Adding and removing work on one node, end in Changed
 * and take their key literally. Update holds that event back and raises it once when its merge is
 * done.
 */
#include "framework/core/PropertyTree.h"

#include <unordered_set>
#include <utility>

#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/internal/TreeView.h"
#include "framework/core/json/JsonProperty.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern {

namespace {

constexpr std::string_view kPropertyKeyInUse =
    "A property with the same key '{0}' already exists in the property tree. Consider using AddOrUpdateProperty "
    "method if you want different behaviour.";
constexpr std::string_view kTreeKeyInUse =
    "A property tree with the same key '{0}' already exists in the property tree.";

// Split a path at its first separator into head and rest; false when there is no separator.
bool SplitPath(std::string_view path, std::string_view& head, std::string_view& rest)
{
    // For a, b and c joined by separators, head is "a" and rest is the remainder with b and c. A
    // leading separator gives an empty head, a trailing one an empty rest. Both outputs stay
    // untouched when false is returned.
    const std::size_t slash = path.find(PropertyTree::ConfigTreeSeparatorChar);
    if (slash == std::string_view::npos) return false;
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
    return true;
}

}  // namespace

PropertyTree::PropertyTree() = default;

// Builds a node that uses the same children as the source, so a child added or removed through one
// appears in the other. The layout flag is only copied.
PropertyTree::PropertyTree(ShareContents, PropertyTree& source) : sequentialLayout(source.sequentialLayout)
{
    // The children move to a block of their own the first time they are shared, and stay there; parsed ones are
    // expanded first, since what they point into lives as long as `source` itself.
    if (!source.shared) {
        static_cast<void>(source.Expand());
        source.shared = std::make_shared<Contents>(std::move(source.own));
    }
    shared = source.shared;
}

PropertyTree::~PropertyTree() = default;

// The key may be a path, and may name either a value or a sub-tree.
bool PropertyTree::ContainsKey(std::string_view key) const
{
    return ContainsPropertyKey(key) || ContainsPropertyTreeKey(key);
}

bool PropertyTree::ContainsPropertyKey(std::string_view path) const
{
    return GetProperty(path) != nullptr;
}

bool PropertyTree::ContainsPropertyTreeKey(std::string_view path) const
{
    // A mere check passes false so that an unresolved path is not logged.
    return FindTree(path, false) != nullptr;
}

PropertyTree::TreePtr PropertyTree::GetPropertyTree(std::string_view path) const
{
    return FindTree(path, true);
}

// At each node the whole remaining path is tried as one key before it is split, so a key that
// itself contains separators wins over the nested reading. For a, b, c the tries are "a,b,c" here,
// then "b,c" inside a, then "c" inside b. There is no going back once a head has matched. The
// warning covers a missing head; a missing last key just gives null.
PropertyTree::TreePtr PropertyTree::FindTree(std::string_view path, bool warn) const
{
    const PropertyTree* node = this;
    TreePtr held;  // keeps the node being searched alive
    std::string_view head;
    std::string_view rest;
    while (true) {
        if (TreePtr whole = node->TreeAt(path)) return whole;
        if (!SplitPath(path, head, rest)) return nullptr;
        held = node->TreeAt(head);
        if (!held) {
            if (warn) HALVERN_LOG.WarningFormat("Requested path {0} cannot be resolved in property tree ", path);
            return nullptr;
        }
        node = held.get();
        path = rest;
    }
}

// Walks like FindTree but ends at a value and never warns. Each node visited is expanded, because
// a value has a property object to hand out only after that.
PropertyTree::PropertyPtr PropertyTree::GetProperty(std::string_view path) const
{
    const PropertyTree* node = this;
    TreePtr held;
    std::string_view head;
    std::string_view rest;
    while (true) {
        if (PropertyPtr whole = node->Expand().properties.Get(path)) return whole;
        if (!SplitPath(path, head, rest)) return nullptr;
        held = node->TreeAt(head);
        if (!held) return nullptr;
        node = held.get();
        path = rest;
    }
}

// Returns the existing property or creates it with the default, adding missing sub-trees on the
// way. In an empty tree, a path of a and b adds sub-tree a and puts property b in it. The result
// is null if a key on the way is taken by the other kind and Exceptions::Throw returns.
PropertyTree::PropertyPtr PropertyTree::GetProperty(std::string_view path, const std::string& defaultValue)
{
    PropertyTree* node = this;
    TreePtr held;
    std::string_view head;
    std::string_view rest;
    while (true) {
        if (PropertyPtr existing = node->GetProperty(path)) return existing;
        if (!SplitPath(path, head, rest)) return node->AddProperty(std::string(path), defaultValue);
        // Kept apart from `held`, which must go on owning the current node while the missing
        // sub-tree is added to it.
        TreePtr next = node->TreeAt(head);
        // A head that names a value makes this add fail: no sub-tree, so nothing to resolve the rest in.
        if (!next) next = node->AddPropertyTree(std::string(head), std::make_shared<PropertyTree>());
        if (!next) return nullptr;
        held = std::move(next);
        node = held.get();
        path = rest;
    }
}

// Values and sub-trees share one key space within a node, so both lists are checked.
// Exceptions::Throw may return, so callers must stop on false.
bool PropertyTree::CheckKeyFree(const std::string& key, bool forTree) const
{
    const Lists& lists = Expand();
    if (!lists.properties.Contains(key) && !lists.trees.Contains(key)) return true;
    Exceptions::Throw(ArgumentError(CompositeFormatOf(forTree ? kTreeKeyInUse : kPropertyKeyInUse, key).Text()));
    return false;
}

PropertyTree::PropertyPtr PropertyTree::AddProperty(std::string key, std::string text)
{
    if (!CheckKeyFree(key, false)) return nullptr;
    auto property = std::make_shared<SmartProperty<std::string>>(std::move(text));
    Expand().properties.Set(std::move(key), property);
    // Raised after the property is stored, so that listeners already find it.
    Changed();
    return property;
}

// Stores the given object itself, not a copy: a property added to two trees is one value seen from
// both.
PropertyTree::PropertyPtr PropertyTree::AddProperty(std::string key, PropertyPtr property)
{
    if (!property) {
        Exceptions::Throw(ArgumentNullError("property"));
        return nullptr;
    }
    if (!CheckKeyFree(key, false)) return nullptr;
    Expand().properties.Set(std::move(key), property);
    Changed();
    return property;
}

// The key is looked up as a path, but a missing one is added literally to this node, without
// creating sub-trees. An existing property gets the text through its setter.
PropertyTree::PropertyPtr PropertyTree::AddOrUpdateProperty(std::string key, const std::string& text)
{
    if (PropertyPtr existing = GetProperty(key)) {
        existing->SetValue(text);
        return existing;
    }
    return AddProperty(std::move(key), text);
}

PropertyTree::TreePtr PropertyTree::AddPropertyTree(std::string key, TreePtr tree)
{
    if (!tree) {
        Exceptions::Throw(ArgumentNullError("tree"));
        return nullptr;
    }
    if (!CheckKeyFree(key, true)) return nullptr;
    // A node inside itself would make every walk of the tree (writing, merging) endless.
    if (tree->Holds(this)) {
        Exceptions::Throw(ArgumentError("A property tree cannot be added inside itself.", "tree"));
        return nullptr;
    }
    Expand().trees.Set(std::move(key), tree);
    Changed();
    return tree;
}

// Returns false, and raises nothing, when this node has no such key. Paths are not resolved.
bool PropertyTree::RemoveProperty(std::string_view key)
{
    if (!Expand().properties.Remove(key)) return false;
    Changed();
    return true;
}

bool PropertyTree::RemovePropertyTree(std::string_view key)
{
    if (!Expand().trees.Remove(key)) return false;
    Changed();
    return true;
}

// Merges sub-trees first, then values. A sub-tree present on both sides is merged recursively, and
// that inner merge sends its own events before this node's values are touched. Children missing
// here are added as the patch's own objects, so both trees share them afterwards.
void PropertyTree::Update(const PropertyTree& patch)
{
    Lists& lists = Expand();
    const Lists& patchLists = patch.Expand();
    // Copies of the patch's child lists: the patch may share children with this node, or be this node.
    const std::vector<TreeList::Entry> patchTrees(patchLists.trees.begin(), patchLists.trees.end());
    const std::vector<PropertyList::Entry> patchValues(patchLists.properties.begin(), patchLists.properties.end());
    std::vector<std::pair<PropertyPtr, std::string>> changes;  // (property, previous text), in merge order
    {
        // Clears the flag when the block is left, also by an exception; otherwise the node would
        // stay silent for good.
        struct Suspension {
            bool& flag;
            ~Suspension() { flag = false; }
        } suspension{disableEvents};
        disableEvents = true;

        for (const auto& [key, subTree] : patchTrees) {
            if (TreePtr own = lists.trees.Get(key)) {
                own->Update(*subTree);
                continue;
            }
            // A value under this key has to go first, or CheckKeyFree would refuse the sub-tree.
            RemoveProperty(key);
            AddPropertyTree(key, subTree);
        }

        for (const auto& [key, value] : patchValues) {
            if (lists.trees.Contains(key)) {
                // Only the text "null" may replace a sub-tree; with any other value the sub-tree
                // stays as it is.
                if (value->Value() == "null") {
                    RemovePropertyTree(key);
                    AddProperty(key, value);
                } else {
                    HALVERN_LOG.Warning(
                        "The change from PropertyTree to Property is not supported for values other than 'null'!");
                }
                continue;
            }
            PropertyPtr own = GetProperty(key);
            if (!own) {
                AddProperty(key, value);
                continue;
            }
            // Equal text is skipped, so no update event is sent for it.
            if (own->Value() == value->Value()) continue;
            // Copied before the update overwrites it, since the event sent later needs the old
            // text.
            std::string previous = own->Value();
            own->Update(value->Value());
            changes.emplace_back(std::move(own), std::move(previous));
        }
    }
    // Runs once the node is fully merged and the flag is cleared, so listeners see the final
    // values and changes they make raise events as usual. The list holds the properties, which
    // keeps them alive even if a listener removes one.
    for (const auto& [property, previous] : changes)
        property->SendUpdateEvent(previous);
    // Raised once per call, even when the patch changed nothing.
    OnObjectChanged();
}

void PropertyTree::OnObjectChanged()
{
    ObjectChanged.Raise();
}

const PropertyTree::PropertyList& PropertyTree::Properties() const
{
    return Expand().properties;
}

const PropertyTree::TreeList& PropertyTree::PropertyTrees() const
{
    return Expand().trees;
}

// The keys are copies, so a caller can add or remove children while going through them.
std::vector<std::string> PropertyTree::PropertyKeys() const
{
    const PropertyList& properties = Expand().properties;
    std::vector<std::string> keys;
    keys.reserve(properties.Size());
    for (const auto& entry : properties)
        keys.push_back(entry.first);
    return keys;
}

std::vector<std::string> PropertyTree::PropertyTreeKeys() const
{
    const TreeList& trees = Expand().trees;
    std::vector<std::string> keys;
    keys.reserve(trees.Size());
    for (const auto& entry : trees)
        keys.push_back(entry.first);
    return keys;
}

// Turns parsed children into real lists, once per block; later calls return the same lists. It is
// const but fills the node in, so even a plain read can write to it.
PropertyTree::Lists& PropertyTree::Expand() const
{
    Contents& own = Children();
    if (!own.lists) own.lists = std::make_unique<Lists>();
    internal::ParsedChildren& parsed = own.parsed;
    if (!parsed.Active()) return *own.lists;
    const auto keyOf = [&parsed](internal::TextSpan key) {
        // In a positional block the offset is itself the key, so offset 2 becomes "2"; otherwise
        // it marks where the key stands in the parsed text.
        return parsed.Positional() ? std::to_string(key.offset) : std::string(parsed.Text(key));
    };
    PropertyList& properties = own.lists->properties;
    properties.Reserve(parsed.Values().size());
    for (const internal::ParsedValue& value : parsed.Values()) {
        properties.AddNew(keyOf(value.key), std::make_shared<Serialization::Json::JsonProperty>(
                                                std::string(parsed.Text(value.Text())), value.Kind()));
    }
    TreeList& trees = own.lists->trees;
    trees.Reserve(parsed.Trees().size());
    // The tree objects are moved, not rebuilt, so pointers handed out by TreeAt before the
    // expansion still refer to this node's children.
    for (internal::ParsedTree& child : parsed.Trees())
        trees.AddNew(keyOf(child.key), std::move(child.tree));
    // Must come last: the keys and value texts above are read from the parsed block.
    parsed.Reset();
    return *own.lists;
}

// Finds a direct child by its literal key, without expanding a small parsed block.
PropertyTree::TreePtr PropertyTree::TreeAt(std::string_view key) const
{
    const internal::ParsedChildren& parsed = Children().parsed;
    // A large object needs the hash index of the list to be found fast; an array is searched by position.
    if (parsed.Active() && !parsed.Positional() && parsed.Trees().size() > TreeList::kIndexThreshold) {
        static_cast<void>(Expand());
    }
    const TreePtr* found = internal::TreeView::FindTree(*this, key);
    return found != nullptr ? *found : nullptr;
}

// Tells whether the node is this one or lies anywhere below it. AddPropertyTree relies on this to
// keep cycles out.
bool PropertyTree::Holds(const PropertyTree* node) const
{
    // By shared children, not by object: a node that shares its children with another holds what that one holds.
    if (&Children() == &node->Children()) return true;
    if (internal::TreeView::TreeCount(*this) == 0) return false;
    bool found = false;
    std::vector<const PropertyTree*> pending{this};
    std::unordered_set<const Contents*> seen{&Children()};  // a sub-tree may appear under several keys
    while (!pending.empty()) {
        const PropertyTree* current = pending.back();
        pending.pop_back();
        internal::TreeView::ForEachTree(*current, [&](const internal::Child& child) {
            const PropertyTree& subTree = **child.tree;
            if (&subTree.Children() == &node->Children()) found = true;
            // Each block is queued once, however many keys lead to it. After a match nothing more
            // is queued, and the loop ends when this node's children have been passed.
            if (!found && seen.insert(&subTree.Children()).second) pending.push_back(&subTree);
        });
        if (found) return true;
    }
    return false;
}

// Update raises the event directly instead, so the flag silences only the single steps of a merge.
void PropertyTree::Changed()
{
    if (!disableEvents) OnObjectChanged();
}

}  // namespace Halvern
