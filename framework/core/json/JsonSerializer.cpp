/*
 * Turns a reflected value into compact JSON text by recursive descent, appending to one string.
 * `Serialize` starts a `Writer`, whose `Write` picks a branch by the declared type, or by the held
 * value's type for a general-object slot; records and containers call it again for their members.
 * A second group of methods around `WriteGenericData` produces the same shapes from the property
 * trees of a generic data provider, which are looked up by the current path. Both groups share the
 * nesting depth, the provider in scope, the path and the field cache, so a step that changes
 * depth, provider or path restores it afterwards. A value that can't be written becomes null in
 * place and the run goes on.
 */
#include "framework/core/json/JsonSerializer.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/runtime/DateTimeText.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/Log.h"
#include "framework/core/json/ICustomJsonSerialization.h"
#include "framework/core/json/IGenericDataProvider.h"
#include "framework/core/json/JsonDeserializer.h"
#include "framework/core/json/JsonParser.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/JsonEscape.h"
#include "framework/core/json/internal/TreeEntries.h"
#include "framework/core/json/internal/TypeTag.h"
#include "framework/core/reflection/EncodeInstanceTypeToJsonAttribute.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/GenericObjectAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/SerializeToJsonAsStringAttribute.h"

namespace Halvern::Serialization::Json {

namespace {

// Placeholders are filled by position, so the arguments of each `ErrorFormat` call must keep the
// order used here: value, type, key.
constexpr std::string_view kUnableToParse = "Unable to parse object {0} of type {1} with key {2}";
constexpr std::string_view kBadKeyType = "Type {0} can't be used as a key in serialized dictionary!";
constexpr std::string_view kNoProvider = "Could not serialize generic data of the {0}";
constexpr std::string_view kBadGenericType = "Unable to serialize generic object object {0} of type {1}";
constexpr std::string_view kTooDeep =
    "Objects nested deeper than {0} levels can't be serialized (is there a cycle?); writing null at {1}.";

// Written as one JSON value: the platform's primitives, text, dates, spans and enumerations.
bool IsScalar(const TypeInfo& type)
{
    switch (type.Kind()) {
        case TypeKind::String:
        case TypeKind::DateTime:
        case TypeKind::TimeSpan:
        case TypeKind::Enum:
            return true;
        default:
            return type.IsPrimitive();
    }
}

// Selects the kinds for which `Write` asks the provider when the value itself is null. `Object` is
// not among them, because a null in such a slot has no held type to go by.
bool IsObjectOrCollection(TypeKind kind)
{
    return kind == TypeKind::Record || kind == TypeKind::Interface || kind == TypeKind::List ||
           kind == TypeKind::Array || kind == TypeKind::Dictionary;
}

// The type of what a general-object slot holds.
const TypeInfo* TypeOfHeld(const Value& value)
{
    // A null gives no type at all, which `Write` takes as the sign to write null. Records, lists
    // and dictionaries report their own runtime type, so the slot's contents are written in full
    // although the slot says nothing about them.
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return nullptr;
        case Value::Kind::Bool:
            return &TypeOf<bool>();
        case Value::Kind::Int64:
            return &TypeOf<std::int64_t>();
        case Value::Kind::UInt64:
            return &TypeOf<std::uint64_t>();
        case Value::Kind::Double:
            return &TypeOf<double>();
        case Value::Kind::Char:
            return &TypeOf<char16_t>();
        case Value::Kind::String:
            return &TypeOf<std::string>();
        case Value::Kind::Record:
            return &value.AsRecord()->GetTypeInfo();
        case Value::Kind::List:
            return &value.AsList()->Type();
        case Value::Kind::Dictionary:
            return &value.AsDictionary()->Type();
        case Value::Kind::Tree:
            return &TypeOf<PropertyTree>();
    }
    return nullptr;
}

// A short text of a value for messages.
std::string Shown(const Value& value)
{
    // The first accessor that yields something wins. This text goes to the log and not into the
    // JSON, so a value that none of them accepts, such as a list, is shown simply as "value".
    if (const std::string* text = value.AsString()) return *text;
    if (std::optional<std::int64_t> number = value.AsInt64()) return std::to_string(*number);
    if (std::optional<double> number = value.AsDouble()) return Engine::NumberText::FormatRoundTrip(*number);
    if (std::optional<bool> flag = value.AsBool()) return *flag ? "True" : "False";
    if (std::shared_ptr<Object> record = value.AsRecord()) return record->GetTypeInfo().FullName();
    return value.IsNull() ? "null" : "value";
}

/// One run of the writer: the output, the arguments, the generic data provider in scope and the current path.
class Writer {
public:
    Writer(std::string& out, const JsonSerializationArgs& args)
        : out(out),
          excluded(args.dontSerializeFieldAttributesTypes),
          provider(args.dataProvider),
          path(args.currentPath)
    {
    }

    // An empty key writes nothing, not even the colon; that is how `Serialize` produces a bare
    // value. The key `a` gives `"a":`, while a key that contains a quote is copied as it stands
    // before the colon.
    void WriteKey(std::string_view key)
    {
        if (key.empty()) return;
        if (key.find('"') != std::string_view::npos) {
            out += key;
        } else {
            out += '"';
            out += key;
            out += '"';
        }
        out += ':';
    }

    // Writes exactly one JSON value for the slot. `declared` is the type of the slot, and `field`
    // is the member it belongs to, or null at the root; elements of a list or dictionary get the
    // field of their container, so its markers reach them too.
    void Write(const Value& value, const TypeInfo& declared, const FieldInfo* field)
    {
        // The check comes before the branches, so it stops a cycle of records before the call
        // stack runs out. `depth` counts the records and containers now open; at the limit even a
        // plain number is replaced by null.
        if (depth >= JsonSerializer::kMaxDepth) {
            HALVERN_LOG.ErrorFormat(kTooDeep, JsonSerializer::kMaxDepth, path);
            out += "null";
            return;
        }
        // For a marked field the value read from the record is ignored: its content comes from the
        // provider, and `declared` only says how to interpret it. This must precede the null test,
        // since the member itself may well be null.
        if (field != nullptr && field->HasAttribute<GenericObjectAttribute>()) {
            WriteGenericField(declared, *field);
            return;
        }
        const TypeInfo* type = &declared;
        // Unwrapping comes before the `Object` test, so an optional general-object slot is
        // resolved in both steps. A null optional keeps its `Optional` kind, which leads to a
        // plain null below without asking the provider.
        if (type->Kind() == TypeKind::Optional && !value.IsNull()) type = type->InnerType();
        if (type->Kind() == TypeKind::Object) type = TypeOfHeld(value);
        if (value.IsNull() || type == nullptr) {
            // Inside a provider, a null record or collection may still have stored data. A null
            // list in the field `items` of the provider, for example, is looked up under the path
            // "items", and only if no tree comes back is null written.
            if (provider != nullptr && type != nullptr && IsObjectOrCollection(type->Kind())) {
                WriteGenericData(*type, field, provider->GetGenericData(path));
            } else {
                out += "null";
            }
            return;
        }
        switch (type->Kind()) {
            case TypeKind::String:
                if (const std::string* text = value.AsString()) {
                    AppendQuoted(*text);
                } else {
                    Unwritable(value, *type, field);
                }
                return;
            case TypeKind::PropertyTree:
                if (std::shared_ptr<PropertyTree> tree = value.AsTree()) {
                    out += JsonParser::GetJsonFromPropertyTree(*tree);
                } else {
                    Unwritable(value, *type, field);
                }
                return;
            case TypeKind::Record:
            case TypeKind::Interface:
                // `declared` is passed on rather than `*type`: `WantsTypeTag` has to judge the
                // slot, and for an `Object` slot `type` is already the record's own class.
                WriteObject(value, declared, field);
                return;
            case TypeKind::List:
            case TypeKind::Array:
                WriteList(value, *type, field);
                return;
            case TypeKind::Dictionary:
                WriteDictionary(value, *type, field);
                return;
            default:
                break;
        }
        if (IsScalar(*type)) {
            WriteScalar(value, *type, field);
        } else {
            Unwritable(value, *type, field);
        }
    }

private:
    void AppendQuoted(std::string_view text)
    {
        out += '"';
        internal::AppendEscaped(out, text);
        out += '"';
    }

    // Logs the failure and puts null where the value belongs. Callers must not have written any
    // part of the value yet, which is why the container methods check what they hold before they
    // write the opening bracket.
    void Unwritable(const Value& value, const TypeInfo& type, const FieldInfo* field)
    {
        HALVERN_LOG.ErrorFormat(kUnableToParse, Shown(value), type.FullName(), field != nullptr ? field->Name() : "");
        out += "null";  // keeps the text well-formed
    }

    // Descend one level of the path for a field or element; the returned size restores it.
    std::size_t PushPath(std::string_view segment)
    {
        // With path "a" and segment "b" the path becomes "a/b" and 1 is returned; `path.resize(1)`
        // then gives "a" again. Keeping the old size avoids a copy of the path at each level.
        const std::size_t size = path.size();
        if (!path.empty()) path += '/';
        path += segment;
        return size;
    }

    // Callers loop over the returned vector while nested records add further types to the cache.
    // That works because `std::unordered_map` keeps references to its elements valid when it
    // grows; a container that moves its elements would break the outer loops. The type alone
    // suffices as the key, since the excluded markers stay the same for the whole run.
    const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& type)
    {
        auto found = fieldCache.find(&type);
        if (found == fieldCache.end()) {
            found = fieldCache.emplace(&type, JsonUtility::GetSerializableFields(type, excluded)).first;
        }
        return found->second;
    }

    /* SCALARS */

    // The scalar's text, or none when the value does not hold the declared kind.
    std::optional<std::string> ScalarText(const Value& value, const TypeInfo& type, bool byName)
    {
        switch (type.Kind()) {
            case TypeKind::Bool:
                if (std::optional<bool> flag = value.AsBool()) return std::string(*flag ? "true" : "false");
                return std::nullopt;
            case TypeKind::Int8:
            case TypeKind::Int16:
            case TypeKind::Int32:
            case TypeKind::Int64:
                if (std::optional<std::int64_t> number = value.AsInt64()) return std::to_string(*number);
                return std::nullopt;
            case TypeKind::UInt8:
            case TypeKind::UInt16:
            case TypeKind::UInt32:
            case TypeKind::UInt64:
                if (std::optional<std::uint64_t> number = value.AsUInt64()) return std::to_string(*number);
                return std::nullopt;
            case TypeKind::Float:
                if (std::optional<double> number = value.AsDouble()) {
                    // The number travels as a double and is narrowed before formatting: 0.1f
                    // widened to double is about 0.10000000149011612, digits that a float does not
                    // need.
                    return Engine::NumberText::FormatRoundTrip(static_cast<float>(*number));
                }
                return std::nullopt;
            case TypeKind::Double:
                if (std::optional<double> number = value.AsDouble())
                    return Engine::NumberText::FormatRoundTrip(*number);
                return std::nullopt;
            case TypeKind::Char:
                // A character is written as its numeric code, so 'A' gives 65, not a one-letter
                // string.
                if (std::optional<std::int64_t> code = value.AsInt64()) return std::to_string(*code);
                return std::nullopt;
            case TypeKind::Enum:
                if (std::optional<std::int64_t> number = value.AsInt64()) {
                    if (byName) {
                        // A number without a name in the enumeration falls through to its decimal
                        // text. `WriteScalar` still quotes it, because there the quoting depends
                        // on `byName` and not on whether a name was found.
                        if (const std::string* name = type.EnumName(*number)) return *name;
                    }
                    return std::to_string(*number);
                }
                return std::nullopt;
            case TypeKind::DateTime:
                // Tick counts below zero or above `kMaxTicks` are no valid date; they yield no
                // text, and `WriteScalar` then logs them and writes null.
                if (std::optional<std::int64_t> ticks = value.AsInt64();
                    ticks && *ticks >= 0 && *ticks <= Engine::DateTime::kMaxTicks) {
                    return Engine::DateTimeText::FormatSortable(Engine::DateTime::FromTicks(*ticks));
                }
                return std::nullopt;
            case TypeKind::TimeSpan:
                // Unlike a date, a span may be negative, so the tick count is not checked against
                // a range.
                if (std::optional<std::int64_t> ticks = value.AsInt64()) {
                    return Engine::DateTimeText::FormatTimeSpan(Engine::TimeSpan::FromTicks(*ticks));
                }
                return std::nullopt;
            case TypeKind::String:
                if (const std::string* text = value.AsString()) return *text;
                return std::nullopt;
            default:
                return std::nullopt;
        }
    }

    void WriteScalar(const Value& value, const TypeInfo& type, const FieldInfo* field)
    {
        const bool asString = field != nullptr && field->HasAttribute<SerializeToJsonAsStringAttribute>();
        // For an enumeration the marker may sit on the field or on the enumeration type, and
        // either selects the name. For other scalars only the field's marker counts: the integer 5
        // is written as 5 without it and as "5" with it.
        const bool byName = type.IsEnum() && (asString || type.HasAttribute<SerializeToJsonAsStringAttribute>());
        std::optional<std::string> text = ScalarText(value, type, byName);
        if (!text) {
            Unwritable(value, type, field);
            return;
        }
        // Names, dates and spans are not valid bare JSON, so they get quotes even when the field
        // has no marker.
        const bool quoted = asString || byName || type.Kind() == TypeKind::String ||
                            type.Kind() == TypeKind::DateTime || type.Kind() == TypeKind::TimeSpan;
        if (quoted) {
            AppendQuoted(*text);
        } else {
            out += *text;
        }
    }

    /* RECORDS AND CONTAINERS */

    bool WantsTypeTag(const TypeInfo& actual, const TypeInfo& declared, const FieldInfo* field) const
    {
        if (actual.HasAttribute<EncodeInstanceTypeToJsonAttribute>(true)) return true;
        if (field != nullptr && (field->HasAttribute<EncodeInstanceTypeToJsonAttribute>() ||
                                 field->HasAttribute<GenericObjectAttribute>())) {
            return true;
        }
        // An abstract class or interface does not tell a reader which class to create, so the tag
        // has to name it.
        return declared.IsAbstract() || declared.IsInterface();
    }

    // Writes the pair without a comma on either side. Callers put it directly after the opening
    // brace and write the comma before the member that follows.
    void WriteTypeTag(const TypeInfo& actual)
    {
        out += '"';
        out += JsonUtility::kInstanceTypeKey;
        out += "\":";
        AppendQuoted(actual.QualifiedName());
    }

    void WriteObject(const Value& value, const TypeInfo& declared, const FieldInfo* field)
    {
        std::shared_ptr<Object> record = value.AsRecord();
        if (!record) {
            Unwritable(value, declared, field);
            return;
        }
        // A record that serializes itself replaces everything below: no type tag is added, its
        // fields are not walked, and the provider in scope is not changed.
        if (const auto* custom = dynamic_cast<const ICustomJsonSerialization*>(record.get())) {
            std::shared_ptr<PropertyTree> tree = custom->Serialize();
            out += tree ? JsonParser::GetJsonFromPropertyTree(*tree) : std::string("null");
            return;
        }
        const TypeInfo& actual = record->GetTypeInfo();
        out += '{';
        bool first = true;
        if (WantsTypeTag(actual, declared, field)) {
            WriteTypeTag(actual);
            first = false;
        }
        // A provider's generic data is addressed from the provider itself.
        IGenericDataProvider* outerProvider = provider;
        std::string outerPath;
        auto* ownProvider = dynamic_cast<IGenericDataProvider*>(record.get());
        // A record that is itself a provider takes over for its own fields, and the path starts
        // afresh: its field `c` is looked up as "c" even if the record sits at "a/b". A record
        // that is no provider keeps the outer one, and its fields extend the path.
        if (ownProvider != nullptr) {
            provider = ownProvider;
            outerPath = std::exchange(path, std::string());
        }
        ++depth;
        const Object& instance = *record;
        for (const FieldInfo* member : FieldsOf(actual)) {
            if (!first) out += ',';
            first = false;
            WriteKey(member->Alias().empty() ? member->Name() : member->Alias());
            // The path uses the member's name even where the key in the text is its alias, so
            // renaming a key in the JSON leaves the provider's lookup paths as they were.
            const std::size_t restore = PushPath(member->Name());
            Write(member->Get(instance), member->FieldType(), member);
            // Restores the path before the next member, which would otherwise be looked up beneath
            // this one.
            path.resize(restore);
        }
        --depth;
        // The outer provider and path come back together, since a path has meaning only for the
        // provider it starts from.
        if (ownProvider != nullptr) {
            provider = outerProvider;
            path = std::move(outerPath);
        }
        out += '}';
    }

    void WriteList(const Value& value, const TypeInfo& type, const FieldInfo* field)
    {
        const ListRef* list = value.AsList();
        if (list == nullptr) {
            Unwritable(value, type, field);
            return;
        }
        // The element type comes from the list itself, so a list found in a general-object slot is
        // written with its real element type.
        const TypeInfo& element = list->ElementType();
        out += '[';
        ++depth;
        for (std::size_t i = 0; i < list->Size(); ++i) {
            if (i > 0) out += ',';
            const std::size_t restore = PushPath(std::to_string(i));
            // The list's field goes along with each element, so a marker on the field applies to
            // them: integers 1 and 2 under `SerializeToJsonAsStringAttribute` give `["1","2"]`.
            Write(list->Get(i), element, field);
            path.resize(restore);
        }
        --depth;
        out += ']';
    }

    static bool IsKeyType(const TypeInfo& type)
    {
        return type.IsPrimitive() || type.IsEnum() || type.Kind() == TypeKind::String;
    }

    void WriteDictionary(const Value& value, const TypeInfo& type, const FieldInfo* field)
    {
        const DictionaryRef* dictionary = value.AsDictionary();
        if (dictionary == nullptr) {
            Unwritable(value, type, field);
            return;
        }
        const TypeInfo& keyType = dictionary->KeyType();
        // Object keys in JSON are strings, so a key needs a scalar text. The test is made on the
        // key type before the brace is written, and an unsuitable type turns the whole dictionary
        // into null, even when it is empty.
        if (!IsKeyType(keyType)) {
            HALVERN_LOG.ErrorFormat(kBadKeyType, keyType.FullName());
            out += "null";
            return;
        }
        const TypeInfo& mapped = dictionary->MappedType();
        out += '{';
        ++depth;
        bool first = true;
        for (const auto& [key, item] : dictionary->Entries()) {
            if (!first) out += ',';
            first = false;
            // Keys are quoted whatever their type, so the integer 5 becomes "5". Passing true
            // makes enumeration keys appear by name without any marker.
            const std::string keyText = ScalarText(key, keyType, true).value_or(std::string());
            AppendQuoted(keyText);
            out += ':';
            const std::size_t restore = PushPath(keyText);
            Write(item, mapped, field);
            path.resize(restore);
        }
        --depth;
        out += '}';
    }

    /* GENERIC DATA */

    void WriteGenericField(const TypeInfo& declared, const FieldInfo& field)
    {
        // Without a provider in scope there is nowhere to read the data from, so the field is
        // logged and written as null.
        if (provider == nullptr) {
            HALVERN_LOG.ErrorFormat(kNoProvider, declared.FullName());
            out += "null";
            return;
        }
        WriteGenericData(declared, &field, provider->GetGenericData(path));
    }

    // The value under the key of a generic data tree (one segment), read without expanding the tree.
    static std::optional<internal::TreeEntry> StoredValue(const PropertyTree* data, std::string_view key)
    {
        if (data == nullptr) return std::nullopt;
        return ::Halvern::internal::TreeView::FindValue(*data, key);
    }

    // A scalar from its stored text; a missing text gives the type's default (code 0 for a character).
    void WriteGenericScalar(const TypeInfo& type, const FieldInfo* field, const std::string_view* text)
    {
        // Text is handled apart because a missing string is null and not a default value, and a
        // stored one needs no parsing.
        if (type.Kind() == TypeKind::String) {
            if (text == nullptr) {
                out += "null";
            } else {
                AppendQuoted(*text);
            }
            return;
        }
        Value value;
        if (text != nullptr) {
            // The stored text is turned into a typed value first and then goes through
            // `WriteScalar`, so markers and quoting work as they do for an ordinary field.
            JsonDeserializer::TryParseValueType(type, *text, JsonObjectType::String, value,
                                                field != nullptr ? std::string_view(field->Name()) : "");
        } else {
            // Looking up a default can throw; catching it here keeps one such type from ending the
            // whole run.
            try {
                value = Utility::ReflectionUtility::GetDefaultValue(&type);
            } catch (const std::exception&) {
                value = Value();  // written as "null" with an error below
            }
        }
        WriteScalar(value, type, field);
    }

    void WriteGenericEntry(const TypeInfo& type, const FieldInfo* field, const internal::TreeEntry& entry)
    {
        // An entry holds either a sub-tree or a text. A sub-tree goes back to `WriteGenericData`,
        // which unwraps an optional by itself; the text case has to do that here.
        if (entry.tree != nullptr) {
            WriteGenericData(type, field, *entry.tree);
            return;
        }
        const TypeInfo& inner = type.Kind() == TypeKind::Optional ? *type.InnerType() : type;
        if (IsScalar(inner)) {
            WriteGenericScalar(inner, field, &entry.text);
        } else if (inner.Kind() == TypeKind::Object) {
            // Nothing declares what the text stands for, so it is written as a string: a stored 5
            // comes out as "5".
            AppendQuoted(entry.text);
        } else {
            // A bare text cannot supply the members of a record or the elements of a container.
            out += "null";
        }
    }

    void WriteGenericData(const TypeInfo& declared, const FieldInfo* field, const std::shared_ptr<PropertyTree>& data)
    {
        // The generic methods call each other without passing through `Write`, so they need their
        // own limit. They do not extend the path either, so the message names the place where the
        // generic data began.
        if (depth >= JsonSerializer::kMaxDepth) {
            HALVERN_LOG.ErrorFormat(kTooDeep, JsonSerializer::kMaxDepth, path);
            out += "null";
            return;
        }
        const TypeInfo& type = declared.Kind() == TypeKind::Optional ? *declared.InnerType() : declared;
        if (IsScalar(type)) {
            // A scalar's tree keeps its text under `kInstanceValueKey`. `stored` is a named local
            // because the callee receives a pointer into it; without data or without that key the
            // pointer is null and the default is written.
            const std::optional<internal::TreeEntry> stored = StoredValue(data.get(), JsonUtility::kInstanceValueKey);
            WriteGenericScalar(type, field, stored ? &stored->text : nullptr);
            return;
        }
        switch (type.Kind()) {
            case TypeKind::List:
            case TypeKind::Array:
            case TypeKind::Dictionary: {
                // No tree and an empty tree differ: the first gives null, the second `[]` or `{}`.
                if (!data) {
                    out += "null";
                    return;
                }
                const bool list = type.Kind() != TypeKind::Dictionary;
                const TypeInfo& item = list ? *type.ElementType() : *type.MappedType();
                out += list ? '[' : '{';
                ++depth;
                bool first = true;
                internal::ForEachElement(*data, [&](const internal::TreeEntry& entry) {
                    if (!first) out += ',';
                    first = false;
                    // A list's keys are just positions in the tree, so they are dropped; a
                    // dictionary's keys are part of the data and are written escaped.
                    if (!list) {
                        AppendQuoted(entry.key.ToString());
                        out += ':';
                    }
                    WriteGenericEntry(item, field, entry);
                });
                --depth;
                out += list ? ']' : '}';
                return;
            }
            case TypeKind::Record:
            case TypeKind::Interface:
                WriteGenericObject(type, data);
                return;
            case TypeKind::Object:
                // A type tag is tried first, since it marks a whole object; a stored text comes
                // next, and a tree with neither gives null.
                if (data && !internal::TypeTagOf(*data).empty()) {
                    WriteGenericObject(type, data);
                } else if (const std::optional<internal::TreeEntry> stored =
                               StoredValue(data.get(), JsonUtility::kInstanceValueKey)) {
                    AppendQuoted(stored->text);
                } else {
                    out += "null";
                }
                return;
            case TypeKind::PropertyTree:
                out += data ? JsonParser::GetJsonFromPropertyTree(*data) : std::string("null");
                return;
            default:
                HALVERN_LOG.ErrorFormat(kBadGenericType, field != nullptr ? field->Name() : "", type.FullName());
                out += "null";
                return;
        }
    }

    // Writes a record that exists only as a tree, without creating an instance: the tag in the
    // tree is resolved to a class, and the field list of that class drives the output. With no
    // tree, no tag or a tag that does not resolve, the result is null, decided before the opening
    // brace is written.
    void WriteGenericObject(const TypeInfo& declared, const std::shared_ptr<PropertyTree>& data)
    {
        const std::string tag = data ? internal::TypeTagOf(*data) : std::string();
        const TypeInfo* actual = tag.empty() ? nullptr : internal::ResolveTypeTag(tag, declared);
        if (actual == nullptr) {
            out += "null";
            return;
        }
        out += '{';
        WriteTypeTag(*actual);
        ++depth;
        for (const FieldInfo* member : FieldsOf(*actual)) {
            // The tag is always the first member here, so every field can start with a comma
            // without a `first` flag.
            out += ',';
            WriteKey(member->Alias().empty() ? member->Name() : member->Alias());
            // The tree is searched by the member's name, while the key just written may be its
            // alias. A sub-tree takes precedence over a plain text under the same name.
            if (const PropertyTree::TreePtr* child = ::Halvern::internal::TreeView::FindTree(*data, member->Name())) {
                WriteGenericData(member->FieldType(), member, *child);
            } else if (const std::optional<internal::TreeEntry> stored = StoredValue(data.get(), member->Name())) {
                WriteGenericEntry(member->FieldType(), member, *stored);
            } else {
                // A field with nothing stored still appears in the output: null data gives a
                // number its default, and gives strings, records and containers null.
                WriteGenericData(member->FieldType(), member, nullptr);
            }
        }
        --depth;
        out += '}';
    }

    std::string& out;
    // A reference into the caller's arguments, which must therefore outlive the writer; the path
    // is copied instead because it changes during the run.
    const std::vector<std::type_index>& excluded;
    // Not owned. It changes while the fields of a record that is itself a provider are written.
    IGenericDataProvider* provider;
    std::string path;
    // Counts open records and containers from zero, whatever path the arguments start with.
    int depth = 0;
    std::unordered_map<const TypeInfo*, std::vector<const FieldInfo*>> fieldCache;
};

}  // namespace

// With an empty key the result is a complete JSON value; with a key it is a `"key":value` fragment
// to be placed inside an object. The root belongs to no field, so field markers do not apply to
// it.
std::string JsonSerializer::Serialize(const Value& value, const TypeInfo& type, std::string_view key,
                                      const JsonSerializationArgs& args)
{
    std::string out;
    Writer writer(out, args);
    writer.WriteKey(key);
    writer.Write(value, type, nullptr);
    return out;
}

}  // namespace Halvern::Serialization::Json
