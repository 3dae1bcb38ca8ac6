/*
 * Turns sub-trees of the configuration into typed objects and keeps the live ones in step with
 * later patches. A read looks for an object cached under the tree's address, then deserializes the
 * tree, and falls back to a default object cached by key. Both caches hold weak references, so an
 * object is shared only as long as somebody holds it. `Update` merges a patch into the tree first
 * and then has `ContentUpdater` write the same patch into the live objects in place. Failures
 * while reading or updating an object are logged, and the other entries still get their turn.
 */
#include "framework/core/config/Config.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "framework/core/Exception.h"
#include "framework/core/config/IContainerUpdateWatcher.h"
#include "framework/core/config/IExternalUpdateController.h"
#include "framework/core/config/IExternalUpdateNotifier.h"
#include "framework/core/config/IPropertyTreeUpdateWatcher.h"
#include "framework/core/config/internal/ConfigLog.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonDeserializer.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/TreeEntries.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/ReflectionUtility.h"

namespace Halvern::Config {

namespace {

using Serialization::Json::JsonDeserializer;
using Serialization::Json::JsonObjectType;
using Serialization::Json::JsonUtility;
using Utility::ReflectionUtility;
namespace JsonInternal = Serialization::Json::internal;

constexpr std::string_view kNoData = "Could not find property tree data under {0}. Defaulting values!";
constexpr std::string_view kIncompatible =
    "Requested property tree as type '{0}' is incompatible with instance cache (type '{1}'). This error might be "
    "caused because an incorrect type or property tree key was selected for getting a deserialized property tree "
    "from Config.";
constexpr std::string_view kReadFailed =
    "Error while deserializing config for key {0}:\n{1}\n{2}\n{3}. Defaulting values";
constexpr std::string_view kNoNodeKey =
    "Unable to retrieve config node key for config node of type '{0}'. Please provide config node explicitly for "
    "this type.";
constexpr std::string_view kNotARecord = "Type '{0}' can't be a config node: config nodes are record types.";
constexpr std::string_view kNoFactory =
    "Type '{0}' can't be a config node: it is abstract or has no parameterless factory.";
constexpr std::string_view kNotArray = "Can't parse target sequential object to Array!";
constexpr std::string_view kNotList = "Can't parse target sequential object to IList!";
constexpr std::string_view kArrayGrowth =
    "Dynamic expansion of arrays is not supported through reflection. Array will not be updated!";
constexpr std::string_view kListGrowthFailed =
    "The list of type <{0}> can't grow to {1} elements; it will not be updated.";
constexpr std::string_view kNotAnIndex =
    "The key '{0}' is not an element index of a list or array (decimal digits below {1}); the entry is skipped.";
constexpr std::string_view kBadDictionaryKey =
    "Can't update contents in dictionary of type <{0}>. The key needs to be a string, enum, or a primitive";
constexpr std::string_view kNotDictionary = "Couldn't cast the object of type <{0}> to dictionary";
constexpr std::string_view kNoField = "Could not find field `{0}` for object of type <{1}>";
constexpr std::string_view kCantStore = "Can't parse and match type for field: {0} with value '{1}'";
constexpr std::string_view kTooDeep =
    "A patch nested deeper than {0} levels can't update objects; the rest is skipped.";
constexpr std::string_view kUpdateFailed = "Error while updating config node under {0} from a patch: {1}";

// Growing a list to an index from outside input must not exhaust memory: larger indices are refused.
constexpr std::size_t kMaxPatchedLength = std::size_t{1} << 20;

// Errors from outside the framework carry no type name of their own here, so they are logged under
// the general name "Exception".
const char* TypeNameOf(const std::exception& error)
{
    if (const auto* framework = dynamic_cast<const Exception*>(&error)) return framework->TypeName();
    return "Exception";
}

// With `anyCase`, "NULL" and "Null" count as well; only ASCII letters are folded, so the result
// does not depend on the locale. List elements are tested this way, while dictionary entries and
// fields need exactly "null".
bool IsNullText(std::string_view text, bool anyCase)
{
    if (!anyCase) return text == "null";
    if (text.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != "null"[i]) return false;
    }
    return true;
}

Value ReadTree(const TypeInfo& type, const std::shared_ptr<PropertyTree>& tree)
{
    return JsonDeserializer::DeserializeFromPropertyTree(&type, tree);
}

// The parse's success flag is not passed on: the caller stores whatever `value` holds afterwards,
// and the store decides whether it fits the target.
Value ConvertText(const TypeInfo& type, const SmartProperty<std::string>& property, std::string_view name)
{
    Value value;
    JsonDeserializer::TryParseValueType(type, property.Value(), JsonInternal::JsonKindOf(property), value, name);
    return value;
}

/// One in-place update by a patch.
class ContentUpdater {
public:
    // Picks the way to update by the target's kind. The helpers call back here with `depth + 1`
    // for children that exist, and read a new value from the patch for children that are null.
    void Update(const Value& target, const PropertyTree& patch, int depth)
    {
        // The node itself is level 0, so levels 0 to `kMaxDepth - 1` are updated; the limit also
        // bounds the recursion.
        if (depth >= JsonDeserializer::kMaxDepth) {
            HALVERN_CONFIG_LOG.ErrorFormat(kTooDeep, JsonDeserializer::kMaxDepth);
            return;
        }
        const std::shared_ptr<Object> record = target.AsRecord();
        if (record) {
            // A record that declines external updates is left alone together with everything below
            // it, and is not notified.
            const auto* controller = dynamic_cast<const IExternalUpdateController*>(record.get());
            if (controller != nullptr && !controller->WantsExternalUpdates()) return;
        }
        bool done = false;
        switch (target.GetKind()) {
            case Value::Kind::List:
                done = UpdateList(*target.AsList(), patch, depth);
                break;
            case Value::Kind::Dictionary:
                done = UpdateDictionary(*target.AsDictionary(), patch, depth);
                break;
            case Value::Kind::Record:
                // A value record comes as a copy: updating it would change nothing that anyone holds.
                if (record->GetTypeInfo().IsValueType()) return;
                UpdateObject(*record, patch, depth);
                done = true;
                break;
            case Value::Kind::Tree:
                target.AsTree()->Update(patch);  // a tree-typed field follows the patch as a tree does
                done = true;
                break;
            default:
                return;  // null, scalars and texts are values: nothing to update in place
        }
        if (!done || !record) return;
        // Nested records have finished their own `Update` by now, so an inner record is notified
        // before the one that contains it.
        if (auto* notifier = dynamic_cast<IExternalUpdateNotifier*>(record.get())) notifier->NotifyUpdatedExternally();
    }

private:
    // Works in two passes: all indices are collected and the list is grown once, and only then are
    // elements written. When the growth is refused, nothing has been written and the list is as it
    // was.
    bool UpdateList(const ListRef& list, const PropertyTree& patch, int depth)
    {
        if (list.IsReadOnly()) {
            HALVERN_CONFIG_LOG.Error(list.IsFixedSize() ? kNotArray : kNotList);
            return false;
        }
        // These point at entries inside the patch's own lists, so the patch must not change until
        // the loops below are done.
        std::vector<std::pair<std::size_t, const PropertyTree::TreePtr*>> trees;
        std::vector<std::pair<std::size_t, const PropertyTree::PropertyPtr*>> values;
        std::size_t needed = 0;
        const auto indexOf = [&](const std::string& key) -> std::optional<std::size_t> {
            // The highest index accepted is 1048575, so `needed` ends at 1048576 at most and
            // adding 1 can't overflow.
            std::optional<std::size_t> index = JsonInternal::ParseIndex(key, kMaxPatchedLength - 1);
            if (!index) {
                HALVERN_CONFIG_LOG.ErrorFormat(kNotAnIndex, key, kMaxPatchedLength);
                return std::nullopt;
            }
            needed = std::max(needed, *index + 1);
            return index;
        };
        for (const auto& entry : patch.PropertyTrees()) {
            if (std::optional<std::size_t> index = indexOf(entry.first)) trees.emplace_back(*index, &entry.second);
        }
        for (const auto& entry : patch.Properties()) {
            if (std::optional<std::size_t> index = indexOf(entry.first)) values.emplace_back(*index, &entry.second);
        }
        // A patch can lengthen a list but never shortens it. For a list of 3 elements, the keys
        // "1" and "4" give `needed` 5 and a resize to 5, while the key "0" alone gives 1 and
        // leaves the size at 3.
        if (needed > list.Size()) {
            if (list.IsFixedSize()) {
                HALVERN_CONFIG_LOG.Error(kArrayGrowth);
                return false;
            }
            if (!list.Resize(needed)) {
                HALVERN_CONFIG_LOG.ErrorFormat(kListGrowthFailed, list.Type().FullName(), needed);
                return false;
            }
        }
        const TypeInfo& element = list.ElementType();
        for (const auto& [index, tree] : trees) {
            // An existing element is patched in place, so whoever holds the object follows the
            // change; a null one has nothing to patch and is read anew from the sub-tree.
            const Value current = list.Get(index);
            if (!current.IsNull()) {
                Update(current, **tree, depth + 1);
            } else {
                StoreElement(list, index, ReadTree(element, *tree));
            }
        }
        for (const auto& [index, property] : values) {
            const std::string name = "array[" + std::to_string(index) + "]";
            // A value type can't hold null, so for such elements the text "null" goes through the
            // ordinary conversion like any other text.
            if (!element.IsValueType() && IsNullText((*property)->Value(), true)) {
                StoreElement(list, index, Value());
            } else {
                StoreElement(list, index, ConvertText(element, **property, name));
            }
        }
        return true;
    }

    // When the list refuses the value, the element is set to the default of its type, so a text
    // that does not fit resets the element rather than leaving the old one.
    static void StoreElement(const ListRef& list, std::size_t index, const Value& value)
    {
        if (!list.Set(index, value))
            static_cast<void>(list.Set(index, ReflectionUtility::GetDefaultValue(&list.ElementType())));
    }

    // Adds entries or changes those the patch names; other entries stay, and none is removed.
    bool UpdateDictionary(const DictionaryRef& dictionary, const PropertyTree& patch, int depth)
    {
        const TypeInfo& keyType = dictionary.KeyType();
        // Patch keys are text, so the key type has to be one that can be read from a single text.
        if (!keyType.IsPrimitive() && !keyType.IsEnum() && keyType.Kind() != TypeKind::String) {
            HALVERN_CONFIG_LOG.ErrorFormat(kBadDictionaryKey, dictionary.Type().FullName());
            return false;
        }
        if (dictionary.IsReadOnly()) {
            HALVERN_CONFIG_LOG.ErrorFormat(kNotDictionary, dictionary.Type().FullName());
            return false;
        }
        const TypeInfo& mapped = dictionary.MappedType();
        // The key is parsed as a JSON string because the member names of a JSON object are
        // strings. When it can't be read as the key type, that entry alone is skipped and the
        // loops go on.
        const auto keyOf = [&](const std::string& text, Value& key) {
            return JsonDeserializer::TryParseValueType(keyType, text, JsonObjectType::String, key, text);
        };
        for (const auto& [text, tree] : patch.PropertyTrees()) {
            Value key;
            if (!keyOf(text, key)) continue;
            const Value current = dictionary.Get(key);
            if (!current.IsNull()) {
                Update(current, *tree, depth + 1);
            } else {
                static_cast<void>(dictionary.Set(key, ReadTree(mapped, tree)));
            }
        }
        for (const auto& [text, property] : patch.Properties()) {
            Value key;
            if (!keyOf(text, key)) continue;
            // The text "null" stores a null under the key; it does not take the key out of the
            // dictionary.
            if (!mapped.IsValueType() && IsNullText(property->Value(), false)) {
                static_cast<void>(dictionary.Set(key, Value()));
            } else {
                static_cast<void>(dictionary.Set(key, ConvertText(mapped, *property, text)));
            }
        }
        return true;
    }

    // `shown` serves the log alone: the patch's text, or a bracket form for a sub-tree. Unlike
    // `StoreElement`, a refused value is not replaced by a default.
    static void Store(Object& instance, const FieldInfo& field, const Value& value, std::string_view shown)
    {
        if (field.Set(instance, value)) return;
        HALVERN_CONFIG_LOG.ErrorFormat(kCantStore, field.Name(), shown);
    }

    // Matches each key of the patch to a field, sub-trees before values. An unknown key is logged
    // and skipped without stopping the rest, and fields that the patch does not name are not
    // touched.
    void UpdateObject(Object& instance, const PropertyTree& patch, int depth)
    {
        // A tagged patch names a type of its own: reading it into this object could mix two types.
        if (patch.Properties().Contains(Serialization::Json::JsonUtility::kInstanceTypeKey)) return;
        // The type is taken from the object, not from the request that made it, so fields of a
        // derived type can be patched too.
        const TypeInfo& type = instance.GetTypeInfo();
        const std::vector<const FieldInfo*> fields = ReflectionUtility::GetAllFieldsForType(&type);
        for (const auto& [key, tree] : patch.PropertyTrees()) {
            const FieldInfo* field = JsonUtility::FindField(fields, key);
            if (field == nullptr) {
                HALVERN_CONFIG_LOG.ErrorFormat(kNoField, key, type.FullName());
                continue;
            }
            const Value current = field->Get(instance);
            // A field that already holds an object keeps that object and has its contents patched;
            // only a null field receives a newly read one.
            if (!current.IsNull()) {
                Update(current, *tree, depth + 1);
            } else {
                Store(instance, *field, ReadTree(field->FieldType(), tree),
                      tree->HasSequentialLayout() ? "[...]" : "{...}");
            }
        }
        for (const auto& [key, property] : patch.Properties()) {
            const FieldInfo* field = JsonUtility::FindField(fields, key);
            if (field == nullptr) {
                HALVERN_CONFIG_LOG.ErrorFormat(kNoField, key, type.FullName());
                continue;
            }
            const TypeInfo& fieldType = field->FieldType();
            if (!fieldType.IsValueType() && IsNullText(property->Value(), false)) {
                Store(instance, *field, Value(), property->Value());
            } else {
                Store(instance, *field, ConvertText(fieldType, *property, field->Name()), property->Value());
            }
        }
    }
};

}  // namespace

Config::Config() = default;

Config::Config(PropertyTree& parsed) : PropertyTree(ShareContents{}, parsed) {}

Config::~Config() = default;

// Gives the object read from the sub-tree, or a default object when there is no sub-tree, the read
// throws or the read gives null. Null is left for a type that is not a record, has no factory, or
// whose default object can't be made.
std::shared_ptr<Object> Config::GetDeserializedPropertyTree(const TypeInfo& type, std::string_view key)
{
    if (type.Kind() != TypeKind::Record) {
        HALVERN_CONFIG_LOG.ErrorFormat(kNotARecord, type.FullName());
        return nullptr;
    }
    try {
        const TreePtr tree = GetPropertyTree(key);
        if (!tree) {
            HALVERN_CONFIG_LOG.InfoFormat(kNoData, key);
            return DefaultObject(type, key);
        }
        if (std::shared_ptr<Object> node = DeserializePropertyTree(tree, type)) return node;
    } catch (const std::exception& error) {
        // No stack traces in C++: the last part stays empty.
        HALVERN_CONFIG_LOG.ErrorFormat(kReadFailed, key, TypeNameOf(error), error.what(), "");
    }
    // Reached when the read threw or gave null. Making the default object runs code that can throw
    // as well, hence a `try` of its own.
    try {
        return DefaultObject(type, key);
    } catch (const std::exception& error) {  // the node's own constructor failed
        HALVERN_CONFIG_LOG.ErrorFormat(kReadFailed, key, TypeNameOf(error), error.what(), "");
        return nullptr;
    }
}

// Returns the live object cached for this tree, or reads a new one and remembers it under the
// tree's address.
std::shared_ptr<Object> Config::DeserializePropertyTree(const std::shared_ptr<PropertyTree>& tree, const TypeInfo& type)
{
    if (!tree) return nullptr;
    const auto read = [&]() { return Serialization::Json::Json::DeserializeFromPropertyTree(&type, tree).AsRecord(); };
    auto found = deserializedObjectsReferences.find(tree.get());
    // The address alone does not identify a tree: a new one may be allocated where a dead one
    // stood. The entry counts only if its weak reference still leads to this very tree.
    if (found == deserializedObjectsReferences.end() || found->second.tree.lock() != tree) {
        std::shared_ptr<Object> node = read();
        // A failed read leaves no entry behind, so the next request tries again.
        if (!node) return nullptr;
        // Entries of trees that died since are dropped here, so the map does not grow with every patch.
        std::erase_if(deserializedObjectsReferences, [](const auto& entry) { return entry.second.tree.expired(); });
        deserializedObjectsReferences.insert_or_assign(tree.get(), CachedObject{tree, node});
        return node;
    }
    CachedObject& cached = found->second;
    std::shared_ptr<Object> live = cached.object.lock();
    // A cached object of a derived type also serves a request for its base; the other way round
    // fails this test and leads to a new read.
    if (live && live->GetTypeInfo().IsAssignableTo(type)) return live;  // every caller shares one node
    if (live) HALVERN_CONFIG_LOG.ErrorFormat(kIncompatible, type.FullName(), live->GetTypeInfo().FullName());
    std::shared_ptr<Object> node = read();
    // The new object takes over the entry. A live one of another type stays with its holders, but
    // `LiveObjectOf` no longer finds it, so later patches pass it by.
    if (node) cached.object = node;
    return node;
}

// Default objects are kept by key because there is no tree to key them by. `Update` looks up live
// objects by tree only, so a patch that later brings data for the key does not reach a default
// already handed out; the next read returns an object made from the data.
std::shared_ptr<Object> Config::DefaultObject(const TypeInfo& type, std::string_view key)
{
    const auto found = defaultObjectsReferences.find(key);
    if (found != defaultObjectsReferences.end()) {
        // A default made for another type under the same key is not handed out as this one.
        if (std::shared_ptr<Object> live = found->second.lock(); live && live->GetTypeInfo().IsAssignableTo(type)) {
            return live;
        }
    }
    if (!type.HasFactory()) {
        HALVERN_CONFIG_LOG.ErrorFormat(kNoFactory, type.FullName());
        return nullptr;
    }
    std::shared_ptr<Object> node = ReflectionUtility::CreateInstance(&type);
    // Overwrites an entry whose object has died or belongs to another type, so the key leads to
    // the latest default.
    defaultObjectsReferences.insert_or_assign(std::string(key), node);
    return node;
}

// Returns null when the tree was never read, when its object has no holder left, or when the entry
// belongs to a dead tree that had the same address.
std::shared_ptr<Object> Config::LiveObjectOf(const PropertyTree* tree) const
{
    const auto found = deserializedObjectsReferences.find(tree);
    if (found == deserializedObjectsReferences.end() || found->second.tree.lock().get() != tree) return nullptr;
    return found->second.object.lock();
}

// Objects already handed out stay alive with their holders, but patches no longer find them and
// the next read of the same tree makes a new object. Default objects keep their entries.
void Config::ClearWeakReferences()
{
    deserializedObjectsReferences.clear();
}

void Config::LogMissingNodeKey(const TypeInfo& type)
{
    HALVERN_CONFIG_LOG.ErrorFormat(kNoNodeKey, type.FullName());
}

// Brings the merged data into the objects read from the sub-trees directly under this node, one
// per key of the patch. The cache is searched with this tree's own sub-tree, while the contents
// come from the patch's, so only what the patch names is written.
void Config::Update(const PropertyTree& patch)
{
    // A copy: merging hands the patch's own sub-trees over to this tree.
    const std::vector<TreeList::Entry> patchTrees(patch.PropertyTrees().begin(), patch.PropertyTrees().end());
    // The merge raises its events before the loop below runs, so a handler of `ObjectChanged` sees
    // the merged tree but live objects that are not yet updated.
    PropertyTree::Update(patch);
    for (const auto& [key, patchTree] : patchTrees) {
        const TreePtr own = PropertyTrees().Get(key);
        if (!own) continue;
        // A sub-tree without a live object needs no update, since the next read takes the merged
        // data.
        const std::shared_ptr<Object> node = LiveObjectOf(own.get());
        if (!node) continue;
        try {
            UpdateContents(Value(node), *patchTree);
        } catch (const std::exception& error) {  // one node's failure must not break off the patch
            HALVERN_CONFIG_LOG.ErrorFormat(kUpdateFailed, key, error.what());
        }
    }
}

// Raises the event first and then tells the object that was read from this very tree, if one is
// alive. The local `node` owns the object during both calls, so a watcher that drops the last
// outside reference does not destroy it midway.
void Config::OnObjectChanged()
{
    PropertyTree::OnObjectChanged();
    const std::shared_ptr<Object> node = LiveObjectOf(this);
    if (!node) return;
    if (auto* watcher = dynamic_cast<IContainerUpdateWatcher*>(node.get())) watcher->OwnerContainerUpdated();
    if (auto* watcher = dynamic_cast<IPropertyTreeUpdateWatcher*>(node.get())) watcher->OwnerPropertyTreeUpdated();
}

void Config::UpdateContents(const Value& target, const PropertyTree& patch)
{
    ContentUpdater().Update(target, patch, 0);
}

}  // namespace Halvern::Config
