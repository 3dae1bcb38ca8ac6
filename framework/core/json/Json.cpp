/*
 * Joins serializer, parser and deserializer behind one set of entry points and keeps no state
 * between calls. Pretty printing is a second pass over the finished compact text.
 */
#include "framework/core/json/Json.h"

#include "framework/core/Log.h"
#include "framework/core/json/JsonParser.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/JsonEscape.h"

namespace Halvern::Serialization::Json {

std::string Json::SerializeToString(const Value& value, const TypeInfo& type, bool prettyPrint)
{
    std::string text = JsonSerializer::Serialize(value, type);
    return prettyPrint ? JsonUtility::PrettyPrintJson(text) : text;
}

std::shared_ptr<PropertyTree> Json::SerializeToPropertyTree(const Value& value, const TypeInfo& type)
{
    return JsonParser::ParseJsonToPropertyTree(JsonSerializer::Serialize(value, type));
}

Value Json::DeserializeFromString(const TypeInfo* type, std::string_view text)
{
    std::shared_ptr<PropertyTree> tree = JsonParser::ParseJsonToPropertyTree(text);
    // A null tree ends here with a log entry and a null `Value`; passed on, it would be reported
    // as a null argument instead.
    if (!tree) {
        HALVERN_LOG.Error("Can't deserialize as object");
        return Value();
    }
    DeserializationArgs args;
    return JsonDeserializer::DeserializeFromPropertyTree(type, tree, args);
}

Value Json::DeserializeFromPropertyTree(const TypeInfo* type, const std::shared_ptr<PropertyTree>& tree)
{
    return JsonDeserializer::DeserializeFromPropertyTree(type, tree);
}

std::shared_ptr<PropertyTree> Json::GetPropertyTreeFromJson(std::string_view text)
{
    return JsonParser::ParseJsonToPropertyTree(text);
}

std::string Json::GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint)
{
    std::string text = JsonParser::GetJsonFromPropertyTree(tree);
    return prettyPrint ? JsonUtility::PrettyPrintJson(text) : text;
}

std::string Json::Escape(std::string_view text)
{
    std::string out;
    // Enough when nothing needs escaping; each escape makes the text longer and may grow the
    // buffer.
    out.reserve(text.size());
    internal::AppendEscaped(out, text);
    return out;
}

std::string Json::Enquote(std::string_view text)
{
    std::string out;
    // Two bytes more for the quotes. The text goes in as it is, so a caller that needs a valid
    // JSON string passes escaped text.
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace Halvern::Serialization::Json
