/*
 * Checks and re-lays JSON text in single forward scans, and decides which reflected fields of a
 * record take part in JSON. No parse tree is built: the number check moves one cursor through the
 * grammar, while the pretty printer tracks just string state and bracket depth. Field selection
 * filters the reflected list in place, keeping its order, and the key lookup relies on list order
 * to settle ties. Nothing is remembered between calls.
 */
#include "framework/core/json/JsonUtility.h"

#include <algorithm>
#include <cstddef>
#include <typeinfo>

#include "framework/core/reflection/DontSerializeToJsonAttribute.h"
#include "framework/core/reflection/FieldInfo.h"
#include "framework/core/reflection/NonSerializedAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/SerializeFieldAttribute.h"
#include "framework/core/reflection/SerializeToJsonAttribute.h"

namespace Halvern::Serialization::Json {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skip one or more digits from `at`; false when there is none.
bool SkipDigits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at > start;
}

void AppendLine(std::string& out, int indent)
{
    out += '\n';
    out.append(static_cast<std::size_t>(indent), '\t');
}

}  // namespace

bool JsonUtility::IsValidJsonNumber(std::string_view text)
{
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    if (at >= text.size()) return false;
    if (text[at] == '0') {
        ++at;
    } else if (text[at] >= '1' && text[at] <= '9') {
        // The result can be ignored because the branch condition has already seen one digit.
        SkipDigits(text, at);
    } else {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!SkipDigits(text, at)) return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!SkipDigits(text, at)) return false;
    }
    // Leftover text fails here: in "01" the zero branch stops at 1, neither optional part matches,
    // and 1 is not the length 2.
    return at == text.size();
}

std::string JsonUtility::PrettyPrintJson(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    int indent = 0;
    bool inString = false;
    std::size_t backslashes = 0;  // backslashes right before the current character
    for (const char c : text) {
        // A quote counts as escaped only after an odd run of backslashes: one before it leaves the
        // string open, two are an escaped backslash and the quote closes the string.
        if (c == '"' && backslashes % 2 == 0) inString = !inString;
        backslashes = c == '\\' ? backslashes + 1 : 0;
        // An opening quote has already set the flag and is copied here; a closing one has cleared
        // it and is copied by the default case below.
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
            case '{':
            case '[':
                out += c;
                AppendLine(out, ++indent);
                break;
            case '}':
            case ']':
                // The depth must stay non-negative, since AppendLine casts it to an unsigned count
                // and -1 would become a huge tab run.
                if (indent > 0) --indent;
                AppendLine(out, indent);
                out += c;
                break;
            case ',':
                out += c;
                AppendLine(out, indent);
                break;
            case ':':
                out += ": ";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::vector<const FieldInfo*> JsonUtility::GetSerializableFields(const TypeInfo& type,
                                                                 std::span<const std::type_index> excludedMarkerTypes)
{
    std::vector<const FieldInfo*> fields = Utility::ReflectionUtility::GetAllFieldsForType(&type);
    std::erase_if(fields, [&](const FieldInfo* field) {
        if (field->IsReadOnly()) return true;
        const bool dontSerialize = field->HasAttribute<DontSerializeToJsonAttribute>();
        const bool serializeToJson = field->HasAttribute<SerializeToJsonAttribute>();
        if (field->IsPublic()) {
            if (dontSerialize) return true;
            // SerializeToJsonAttribute overrides NonSerializedAttribute but not
            // DontSerializeToJsonAttribute, which was tested first.
            if (field->HasAttribute<NonSerializedAttribute>() && !serializeToJson) return true;
        } else {
            if (dontSerialize) return true;
            if (!serializeToJson && !field->HasAttribute<SerializeFieldAttribute>()) return true;
        }
        if (excludedMarkerTypes.empty()) return false;
        return std::any_of(field->Attributes().begin(), field->Attributes().end(), [&](const auto& attribute) {
            const Attribute& present = *attribute;
            const std::type_index marker(typeid(present));
            // Type identities are compared, so a marker merely derived from an excluded type does
            // not drop the field.
            return std::find(excludedMarkerTypes.begin(), excludedMarkerTypes.end(), marker) !=
                   excludedMarkerTypes.end();
        });
    });
    return fields;
}

// Two passes let a name beat an alias wherever they stand: if the first field has alias "b" and
// the second is named "b", key "b" gives the second. Among equal names the earliest in the list
// wins.
const FieldInfo* JsonUtility::FindField(const std::vector<const FieldInfo*>& fields, std::string_view key)
{
    for (const FieldInfo* field : fields) {
        if (field->Name() == key) return field;
    }
    for (const FieldInfo* field : fields) {
        if (!field->Alias().empty() && field->Alias() == key) return field;
    }
    return nullptr;
}

}  // namespace Halvern::Serialization::Json
