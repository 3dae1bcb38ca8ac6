/*
 * Turns a property tree into a `Value` by walking the tree and the type description side by side.
 * `Read` checks the depth and its arguments and settles the type, `ReadAs` chooses a reader by
 * kind, and nested trees come back to `Read` one level deeper. Scalar texts go through `Convert`,
 * whose outcome tells the caller whether to log and fall back to a default. Text that doesn't fit
 * thus costs one value and not the whole reading, while too deep nesting ends it with an
 * exception. The field cache in the arguments is shared by all records of a reading.
 */
#include "framework/core/json/JsonDeserializer.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/DateTimeText.h"
#include "engine/runtime/NumberText.h"
#include "engine/runtime/Utf.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/json/ICustomJsonSerialization.h"
#include "framework/core/json/IDeserializationCallback.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/JsonNumber.h"
#include "framework/core/json/internal/TreeEntries.h"
#include "framework/core/json/internal/TypeTag.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern::Serialization::Json {

namespace {

using ::Halvern::internal::TreeView;
using Utility::ReflectionUtility;

constexpr std::string_view kCantParse = "Can't parse and match type for field: {0} with value '{1}'";
constexpr std::string_view kNoElementType = "Could not fetch array element type from array of type {0}";
constexpr std::string_view kNoInstance =
    "Can't create an instance of type {0} for field: {1}: it is abstract or has no parameterless factory, and the "
    "data names no type.";
constexpr std::string_view kTooDeep = "Property trees nested deeper than {0} levels can't be deserialized.";

std::string_view Trimmed(std::string_view text)
{
    // The range from tab to carriage return takes in line feed, vertical tab and form feed. Bytes
    // of multi-byte UTF-8 characters lie outside it, so Unicode spaces stay.
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Folds ASCII letters of `text` and leaves `lowerCase` alone, so the second argument must be
// lower-case already: "True" matches "true", but nothing would match "TRUE".
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerCase)
{
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerCase[i]) return false;
    }
    return true;
}

// Short stand-in for a sub-tree in messages: its content may be large and comes from outside.
std::string_view Placeholder(const PropertyTree& tree)
{
    return tree.HasSequentialLayout() ? "[...]" : "{...}";
}

// The fallback wherever a text or value doesn't fit its type. It turns a standard exception into
// null, so one bad type doesn't stop the rest of the reading.
Value DefaultValue(const TypeInfo& type)
{
    try {
        return ReflectionUtility::GetDefaultValue(&type);
    } catch (const std::exception&) {
        return Value();  // a type without a usable default (a registration fault): null is all we have
    }
}

// The declared type's default where a type tag is refused: a new default instance when one can be made.
Value DefaultOf(const TypeInfo& type)
{
    if (type.HasFactory()) return Value(ReflectionUtility::CreateInstance(&type));
    return DefaultValue(type);
}

// Parses at the full 64-bit width and then checks the range of the wanted kind, so a number that
// is too large is refused and not wrapped: "300" for a UInt8 parses as 300, is above 255 and gives
// none, where a cast would have made 44 of it.
std::optional<Value> ParseInteger(TypeKind kind, std::string_view text)
{
    const auto checked = [](auto number, auto low, auto high) -> std::optional<Value> {
        if (number < low || number > high) return std::nullopt;
        return Value(number);
    };
    switch (kind) {
        case TypeKind::UInt8:
        case TypeKind::UInt16:
        case TypeKind::UInt32:
        case TypeKind::UInt64: {
            const std::optional<std::uint64_t> number = Engine::NumberText::TryParseUInt64(text);
            if (!number) return std::nullopt;
            // For UInt64 the bounds are those of the parsed type itself, so the range check passes
            // whatever was parsed.
            const std::uint64_t high = kind == TypeKind::UInt8    ? UINT8_MAX
                                       : kind == TypeKind::UInt16 ? UINT16_MAX
                                       : kind == TypeKind::UInt32 ? UINT32_MAX
                                                                  : UINT64_MAX;
            return checked(*number, std::uint64_t{0}, high);
        }
        // Stands for the signed kinds. `ParseScalar` sends just the eight integer kinds here;
        // another kind would be read with the Int64 range.
        default: {
            const std::optional<std::int64_t> number = Engine::NumberText::TryParseInt64(text);
            if (!number) return std::nullopt;
            const std::int64_t low = kind == TypeKind::Int8    ? INT8_MIN
                                     : kind == TypeKind::Int16 ? INT16_MIN
                                     : kind == TypeKind::Int32 ? INT32_MIN
                                                               : INT64_MIN;
            const std::int64_t high = kind == TypeKind::Int8    ? INT8_MAX
                                      : kind == TypeKind::Int16 ? INT16_MAX
                                      : kind == TypeKind::Int32 ? INT32_MAX
                                                                : INT64_MAX;
            return checked(*number, low, high);
        }
    }
}

// One UTF-16 unit is the character itself, and anything else is tried as a character code. So "7"
// gives the digit character, while "65" has two units and gives code 65, the letter A. A character
// outside the basic plane takes two units, is no number either, and gives none.
std::optional<Value> ParseChar(std::string_view text)
{
    const std::u16string units = Engine::Utf::Utf8ToUtf16(text);
    // The validity test keeps malformed bytes that happen to convert to a single unit from passing
    // as a character.
    if (units.size() == 1 && Engine::Utf::IsValidUtf8(text)) return Value(units[0]);
    const std::optional<std::int64_t> code = Engine::NumberText::TryParseInt64(text);
    // Checked before the cast, which would drop the high bits: 65601 is 0x10041 and would turn
    // into 0x41.
    if (!code || *code < 0 || *code > 0xFFFF) return std::nullopt;
    return Value(static_cast<char16_t>(*code));
}

std::optional<Value> ParseEnum(const TypeInfo& type, std::string_view text)
{
    // The number form is tried before the names, and is taken whether or not an enumerator has
    // that value. Both forms end as a 64-bit integer.
    if (std::optional<std::int32_t> number = Engine::NumberText::TryParseInt32(text)) {
        return Value(static_cast<std::int64_t>(*number));
    }
    if (std::optional<std::int64_t> value = type.EnumValue(Trimmed(text))) return Value(*value);
    return std::nullopt;
}

// Convert a text to a double (see ParseCommonScalar); none when it does not convert.
std::optional<double> ParseDouble(std::string_view text, JsonObjectType kind)
{
    // A quoted number such as "1.5" has kind String and goes straight to the invariant parse; a
    // JSON number gets there when the fast reader declines it.
    if (kind == JsonObjectType::Number) {
        if (std::optional<double> number = internal::ReadJsonDouble(text)) return number;
    }
    return Engine::NumberText::TryParseDouble(text);
}

// Convert the text of the scalar kinds that are read the most: numbers and booleans. A parsed number is read
// straight from its text; the invariant parse takes more (white space, "+", "Infinity") and has its rules for
// overflow and underflow, so anything else goes there. The value is made in place: it travels up the readers
// without a copy. `ok` says whether the text converted.
Value ParseCommonScalar(TypeKind target, std::string_view text, JsonObjectType kind, bool& ok)
{
    ok = true;
    switch (target) {
        // The kind plays no part here, so a quoted " True " reads as true. Digits don't: "1"
        // leaves the switch and is reported as not converted.
        case TypeKind::Bool: {
            const std::string_view word = Trimmed(text);
            if (EqualsIgnoringCase(word, "true")) return Value(true);
            if (EqualsIgnoringCase(word, "false")) return Value(false);
            break;
        }
        case TypeKind::Float:
            if (kind == JsonObjectType::Number) {
                if (std::optional<float> number = internal::ReadJsonFloat(text)) return Value(*number);
            }
            if (std::optional<float> number = Engine::NumberText::TryParseFloat(text)) return Value(*number);
            break;
        case TypeKind::Double:
            if (std::optional<double> number = ParseDouble(text, kind)) return Value(*number);
            break;
        default:
            break;
    }
    ok = false;
    return Value();
}

// Convert a scalar text; none when it does not convert. `type` is neither optional nor a reference type.
std::optional<Value> ParseScalar(const TypeInfo& type, std::string_view text)
{
    switch (type.Kind()) {
        case TypeKind::Int8:
        case TypeKind::UInt8:
        case TypeKind::Int16:
        case TypeKind::UInt16:
        case TypeKind::Int32:
        case TypeKind::UInt32:
        case TypeKind::Int64:
        case TypeKind::UInt64:
            return ParseInteger(type.Kind(), text);
        case TypeKind::Char:
            return ParseChar(text);
        case TypeKind::Enum:
            return ParseEnum(type, text);
        case TypeKind::DateTime:
            if (std::optional<Engine::DateTime> time = Engine::DateTimeText::TryParse(text)) {
                // Times, and spans below, travel as their tick count rather than as a type of
                // their own.
                return Value(time->Ticks());
            }
            return std::nullopt;
        case TypeKind::TimeSpan:
            if (std::optional<Engine::TimeSpan> span = Engine::DateTimeText::TryParseTimeSpan(text)) {
                return Value(span->Ticks());
            }
            return std::nullopt;
        // Kinds without a scalar text form give none, which `Convert` reports as not converted.
        default:
            return std::nullopt;
    }
}

/// What converting one text gave.
enum class Conversion {
    Converted,     ///< The result holds the value.
    NotConverted,  ///< The text is not of the type: the caller logs it and takes the type's default.
    Refused,       ///< Reported through `Exceptions::Throw` already; the result holds what to use.
};

// Convert one text to `type`; `outcome` says how it went. The value is made in place (see ParseCommonScalar).
Value Convert(const TypeInfo& type, std::string_view text, JsonObjectType kind, Conversion& outcome)
{
    outcome = Conversion::Converted;
    const TypeInfo* target = &type;
    // An optional takes JSON null as empty and reads any other text as its inner type. `type`
    // keeps the declared type while `target` moves inward, so defaults taken from `type` below are
    // those of the optional.
    if (target->Kind() == TypeKind::Optional) {
        if (kind == JsonObjectType::Null) return Value();
        target = target->InnerType();
    }
    switch (target->Kind()) {
        // A string takes the text whatever its kind, so the number 1.50 stays "1.50". JSON null
        // would come through as text too, which is why `ReadValue` and `ReadRecord` deal with null
        // before they convert.
        case TypeKind::String:
            return Value(text);
        case TypeKind::Bool:
        case TypeKind::Float:
        case TypeKind::Double: {
            bool ok = false;
            Value value = ParseCommonScalar(target->Kind(), text, kind, ok);
            if (!ok) outcome = Conversion::NotConverted;
            return value;
        }
        case TypeKind::Object:
            // An untyped slot keeps a scalar as text: 12 becomes the string "12", not a number.
            switch (kind) {
                case JsonObjectType::String:
                case JsonObjectType::Number:
                case JsonObjectType::Boolean:
                    return Value(text);
                case JsonObjectType::Object:
                case JsonObjectType::Array:
                case JsonObjectType::Null:
                    return Value();
            }
            // Reached when `kind` is none of the cases above. An enum can hold such a value, for
            // instance after a cast from a number.
            Exceptions::Throw(ArgumentOutOfRangeError("jsonObjectType", "The JSON value kind is not defined."));
            outcome = Conversion::Refused;
            return Value();
        case TypeKind::Record:
        case TypeKind::Interface:
        case TypeKind::List:
        case TypeKind::Array:
        case TypeKind::Dictionary:
        case TypeKind::PropertyTree:
        case TypeKind::Void:
            // These types are built from trees, not from text. A null or structural kind gives the
            // default and counts as converted, so nothing is logged; scalar text does not.
            switch (kind) {
                case JsonObjectType::Object:
                case JsonObjectType::Array:
                case JsonObjectType::Null:
                    return DefaultValue(type);
                case JsonObjectType::String:
                case JsonObjectType::Number:
                case JsonObjectType::Boolean:
                    outcome = Conversion::NotConverted;  // raw text in a typed slot would not be of its type
                    return Value();
            }
            Exceptions::Throw(ArgumentOutOfRangeError("jsonObjectType", "The JSON value kind is not defined."));
            outcome = Conversion::Refused;
            return DefaultValue(type);
        default:
            break;
    }
    std::optional<Value> parsed = ParseScalar(*target, text);
    if (!parsed) {
        outcome = Conversion::NotConverted;
        return Value();
    }
    return std::move(*parsed);
}

/// The name of what is being read, for messages only: a field's name, a key, or "array[i]" for the i-th element
/// of a list, made when a message needs it.
class Name {
public:
    Name(std::string_view text) : text(text) {}  // NOLINT: a field's name passes as it is
    /// The name of a child, by its key.
    static Name Of(const ::Halvern::internal::ChildKey& key)
    {
        if (!key.isIndex) return Name(key.text);
        return Name(key.index, false);
    }
    /// The name of the element at a position of a list.
    static Name Element(std::size_t position) { return Name(position, true); }

    [[nodiscard]] std::string Text() const
    {
        // Index 3 gives "array[3]" for a list position made by `Element`, but plain "3" for a key
        // made by `Of`.
        if (!number) return std::string(text);
        return element ? "array[" + std::to_string(*number) + "]" : std::to_string(*number);
    }

private:
    Name(std::size_t number, bool element) : number(number), element(element) {}

    // A view, so the text given to the constructor must outlive the name. It is unused when
    // `number` is set.
    std::string_view text;
    std::optional<std::size_t> number;
    bool element = false;
};

/// One reading: the arguments and the nesting depth.
class Reader {
public:
    explicit Reader(DeserializationArgs& args) : args(args) {}

    Value Read(const TypeInfo* type, const std::shared_ptr<PropertyTree>& tree, int depth, const Name& name)
    {
        // Depth counts from 0, so with a limit of 3 the depths 0, 1 and 2 are read and 3 throws.
        // The check comes first because each level is a recursive call, and the limit bounds the
        // stack they take.
        if (depth >= JsonDeserializer::kMaxDepth) {  // the root is level 1, as for the parser
            throw InvalidJsonFormatException(CompositeFormatOf(kTooDeep, JsonDeserializer::kMaxDepth).Text());
        }
        if (!tree) {
            Exceptions::Throw(ArgumentNullError("propertyTree", "Property tree cannot be null"));
            return Value();
        }
        if (type == nullptr) {
            Exceptions::Throw(ArgumentNullError("type", "Type cannot be null when deserializing object"));
            return Value();
        }
        const TypeInfo* target = type;
        // A tag in the data can replace the declared type, which is how a field declared as an
        // interface gets a concrete record. The declared type goes along to `ResolveTypeTag`, and
        // a null answer means the tag was refused: the content is then left unread and the
        // declared type's default is used.
        if (const std::string tag = internal::TypeTagOf(*tree); !tag.empty()) {
            target = internal::ResolveTypeTag(tag, *type);
            if (target == nullptr) return DefaultOf(*type);
        }
        return ReadAs(*target, tree, depth, name);
    }

private:
    Value ReadAs(const TypeInfo& type, const std::shared_ptr<PropertyTree>& tree, int depth, const Name& name)
    {
        switch (type.Kind()) {
            case TypeKind::Object:
                return ReadGeneral(tree, depth);
            case TypeKind::PropertyTree:
                return Value(tree);
            case TypeKind::List:
            case TypeKind::Array:
                return ReadList(type, *tree, depth);
            case TypeKind::Dictionary:
                return ReadDictionary(type, *tree, depth);
            case TypeKind::Optional:
                // Unwrapping adds no JSON level, so the depth stays. It goes to `ReadAs` and not
                // `Read` because the tag and the arguments have been dealt with.
                return ReadAs(*type.InnerType(), tree, depth, name);
            case TypeKind::Record:
            case TypeKind::Interface:
                return ReadRecord(type, *tree, depth, name);
            default:  // a scalar declared where the data holds an object or an array
                HALVERN_LOG.ErrorFormat(kCantParse, name.Text(), Placeholder(*tree));
                return DefaultValue(type);
        }
    }

    // The text of a child value read as `type`: JSON null is null for every reference type.
    static Value ReadValue(const TypeInfo& type, const internal::TreeEntry& entry, const Name& name)
    {
        // Null ends here for reference types. A value type goes on to `Convert`, where an optional
        // takes null as empty.
        if (entry.kind == JsonObjectType::Null && !type.IsValueType()) return Value();
        Conversion outcome = Conversion::Converted;
        Value result = Convert(type, entry.text, entry.kind, outcome);
        // `Refused` needs nothing more: it has been reported, and the result already holds what to
        // use.
        if (outcome == Conversion::NotConverted) {
            HALVERN_LOG.ErrorFormat(kCantParse, name.Text(), entry.text);
            result = DefaultValue(type);
        }
        return result;
    }

    Value ReadEntry(const TypeInfo& type, const internal::TreeEntry& entry, int depth, const Name& name)
    {
        // `entry.tree` points at the shared pointer in the tree's list and is null for a value.
        // Only sub-trees add a level of depth.
        if (entry.tree == nullptr) return ReadValue(type, entry, name);
        return Read(&type, *entry.tree, depth + 1, name);
    }

    Value ReadGeneral(const std::shared_ptr<PropertyTree>& tree, int depth)
    {
        // Children are read as the general type again, so nested data comes back to this function
        // level by level. `{"a": [1, {"b": 2}]}` gives a dictionary whose "a" is a list of the
        // text "1" and a dictionary with "b" as the text "2".
        const TypeInfo& object = TypeOf<Value>();
        if (tree->HasSequentialLayout()) {
            Value list = Value::NewList(TypeOf<std::vector<Value>>());
            const ListRef& items = *list.AsList();
            internal::ForEachElement(*tree, [&](const internal::TreeEntry& entry) {
                static_cast<void>(items.Append(ReadEntry(object, entry, depth, Name::Of(entry.key))));
            });
            return list;
        }
        Value dictionary = Value::NewDictionary(TypeOf<std::map<std::string, Value>>());
        const DictionaryRef& entries = *dictionary.AsDictionary();
        internal::ForEachElement(*tree, [&](const internal::TreeEntry& entry) {
            static_cast<void>(
                entries.Set(Value(entry.key.ToString()), ReadEntry(object, entry, depth, Name::Of(entry.key))));
        });
        return dictionary;
    }

    Value ReadList(const TypeInfo& type, const PropertyTree& tree, int depth)
    {
        const TypeInfo* element = type.ElementType();
        if (element == nullptr) {
            HALVERN_LOG.WarningFormat(kNoElementType, type.FullName());
            return Value();
        }
        // Values and sub-trees are stored apart but are both elements, so the length is their sum.
        const std::size_t count = TreeView::ValueCount(tree) + TreeView::TreeCount(tree);
        const bool fixed = type.Kind() == TypeKind::Array;
        // A fixed array gets its full size now and is filled by index; a list starts empty and
        // grows by appending.
        Value list = Value::NewList(type, fixed ? count : 0);
        const ListRef& items = *list.AsList();
        // A list of doubles, the longest typed lists there are, takes its numbers without a Value for each; any
        // element that does not convert, or is a tree, takes the general way below, logging included.
        std::vector<double>* doubles = nullptr;
        // Compares the type descriptions by address. The exact match is what makes the cast below
        // valid: the storage behind `items` is then a `std::vector<double>`.
        if (&type == &TypeOf<std::vector<double>>()) {
            doubles = static_cast<std::vector<double>*>(const_cast<void*>(items.Address()));
            doubles->reserve(count);
        }
        std::size_t position = 0;
        internal::ForEachElement(tree, [&](const internal::TreeEntry& entry) {
            if (doubles != nullptr && entry.tree == nullptr) {
                // Both ways write to the same vector, so the order holds when they mix. In `[1,
                // "x", 3]` the 1 and the 3 are pushed here, while "x" falls through, is logged as
                // "array[1]" and leaves a default between them.
                if (const std::optional<double> number = ParseDouble(entry.text, entry.kind)) {
                    doubles->push_back(*number);
                    // Kept in step with the `position++` of the general way; without it, later
                    // messages would name the wrong element.
                    ++position;
                    return;
                }
            }
            Value item = ReadEntry(*element, entry, depth, Name::Element(position++));
            if (fixed) {
                // An array's element comes from the entry keyed by its index; other keys hold nothing for it.
                const std::optional<std::size_t> index = internal::IndexOf(entry.key);
                // The size is the number of entries, not the highest index: entries keyed 0, 1 and
                // 7 make an array of three, and the one keyed 7 is skipped. A value the element
                // type can't hold is replaced by the type's default.
                if (index && *index < items.Size() && !items.Set(*index, item)) {
                    static_cast<void>(items.Set(*index, DefaultValue(*element)));
                }
            } else if (!items.Append(item)) {
                static_cast<void>(items.Resize(items.Size() + 1));  // the element type's default in its place
            }
        });
        return list;
    }

    Value ReadDictionary(const TypeInfo& type, const PropertyTree& tree, int depth)
    {
        const TypeInfo& keyType = *type.KeyType();
        const TypeInfo& mapped = *type.MappedType();
        Value dictionary = Value::NewDictionary(type);
        const DictionaryRef& entries = *dictionary.AsDictionary();
        internal::ForEachElement(tree, [&](const internal::TreeEntry& entry) {
            const std::string keyText = entry.key.ToString();
            Value key;
            // JSON keys are text, so they convert as strings do: "12" becomes 12 for an integer
            // key type. A key that fails has been reported by the time this returns false, and its
            // value is not read.
            if (!JsonDeserializer::TryParseValueType(keyType, keyText, JsonObjectType::String, key, keyText)) {
                return;  // no key to store it under: a default key would silently merge unrelated entries
            }
            Value item = ReadEntry(mapped, entry, depth, Name(keyText));
            // When the mapped type can't hold the item, the key is still stored, with the default
            // value.
            if (!entries.Set(key, item)) static_cast<void>(entries.Set(key, DefaultValue(mapped)));
        });
        return dictionary;
    }

    const std::vector<const FieldInfo*>& FieldsOf(const TypeInfo& type)
    {
        // Callers keep the returned reference while nested records add their own types to the
        // cache. That works because an `unordered_map` leaves its elements in place when it
        // rehashes; a container that moves them would break `ReadRecord`.
        auto found = args.fieldCache.find(&type);
        if (found == args.fieldCache.end()) {
            found = args.fieldCache.emplace(&type, JsonUtility::GetSerializableFields(type)).first;
        }
        return found->second;
    }

    static void Store(Object& instance, const FieldInfo& field, const Value& value, std::string_view shown)
    {
        // A refused value is logged unless it is null, and the field then gets its type's default.
        // Null for an integer field thus becomes the default without a message. `shown` is used
        // for the message alone.
        if (field.Set(instance, value)) return;
        if (!value.IsNull()) HALVERN_LOG.ErrorFormat(kCantParse, field.Name(), shown);
        static_cast<void>(field.Set(instance, DefaultValue(field.FieldType())));  // null of a value type
    }

    static const FieldInfo* FieldOf(const std::vector<const FieldInfo*>& fields, const internal::TreeEntry& entry)
    {
        // Fields are found by text, so the index of a parsed array element is written out first.
        // The temporary string lasts through the search, and the result points to a field, not
        // into the string.
        if (!entry.key.isIndex) return JsonUtility::FindField(fields, entry.key.text);
        return JsonUtility::FindField(fields, entry.key.ToString());
    }

    Value ReadRecord(const TypeInfo& type, const PropertyTree& tree, int depth, const Name& name)
    {
        // Typically an interface or abstract record whose data carries no tag, since `Read` has
        // already put a tagged type in its place.
        if (!type.HasFactory()) {
            HALVERN_LOG.ErrorFormat(kNoInstance, type.FullName(), name.Text());
            return Value();
        }
        std::shared_ptr<Object> instance = ReflectionUtility::CreateInstance(&type);
        // A record with its own reading gets the whole tree and no field matching, but is still
        // notified below if it implements the callback.
        if (auto* custom = dynamic_cast<ICustomJsonSerialization*>(instance.get())) {
            custom->Deserialize(tree);
        } else {
            const std::vector<const FieldInfo*>& fields = FieldsOf(type);
            // Plain values are stored before sub-trees, whatever their order in the data. Entries
            // without a matching field are passed over silently.
            TreeView::ForEachValue(tree, [&](const internal::TreeEntry& entry) {
                const FieldInfo* field = FieldOf(fields, entry);
                if (field == nullptr) return;
                // Null is settled before conversion, which would give a string field the four
                // letters as its text. `Store` then decides what a field that can't be null
                // receives.
                if (entry.text == "null") {
                    Store(*instance, *field, Value(), entry.text);
                    return;
                }
                Value value;
                // The returned flag isn't needed: on failure the error has been reported and
                // `value` holds a replacement, which is stored like any other.
                JsonDeserializer::TryParseValueType(field->FieldType(), entry.text, entry.kind, value, field->Name());
                Store(*instance, *field, value, entry.text);
            });
            TreeView::ForEachTree(tree, [&](const internal::TreeEntry& entry) {
                const FieldInfo* field = FieldOf(fields, entry);
                if (field == nullptr) return;
                Store(*instance, *field, Read(&field->FieldType(), *entry.tree, depth + 1, Name(field->Name())),
                      Placeholder(**entry.tree));
            });
        }
        // Comes after both loops, so nested records read from sub-trees have had their own call by
        // now.
        if (auto* callback = dynamic_cast<IDeserializationCallback*>(instance.get())) {
            callback->OnDeserialization(nullptr);
        }
        return Value(std::move(instance));
    }

    // Held by reference, so the caller's arguments must outlive the reader, and what one reading
    // caches is there for the next one that uses them.
    DeserializationArgs& args;
};

}  // namespace

Value JsonDeserializer::DeserializeFromPropertyTree(const TypeInfo* type, const std::shared_ptr<PropertyTree>& tree,
                                                    DeserializationArgs& args)
{
    // The root has no field name, so messages show its type's full name. A null type must not be
    // asked for one; it gets an empty name, and `Read` reports it.
    return Reader(args).Read(type, tree, 0, type != nullptr ? std::string_view(type->FullName()) : "");
}

Value JsonDeserializer::DeserializeFromPropertyTree(const TypeInfo* type, const std::shared_ptr<PropertyTree>& tree)
{
    // The cache lasts for this call. A caller with many trees to read can use the other overload
    // with one set of arguments, so each record type's fields are looked up once.
    DeserializationArgs args;
    return DeserializeFromPropertyTree(type, tree, args);
}

bool JsonDeserializer::TryParseValueType(const TypeInfo& type, std::string_view text, JsonObjectType kind,
                                         Value& result, std::string_view fieldName)
{
    // False covers both failures, and `result` is set in either case. A text that didn't convert
    // is logged and replaced by the default here, while a refused one keeps what `Convert` chose
    // and is not reported twice.
    Conversion outcome = Conversion::Converted;
    result = Convert(type, text, kind, outcome);
    switch (outcome) {
        case Conversion::Converted:
            return true;
        case Conversion::NotConverted:
            HALVERN_LOG.ErrorFormat(kCantParse, fieldName, text);
            result = DefaultValue(type);
            return false;
        case Conversion::Refused:
            break;
    }
    return false;
}

}  // namespace Halvern::Serialization::Json
