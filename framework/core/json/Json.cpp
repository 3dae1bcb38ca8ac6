#include "framework/core/json/Json.h"

#include "framework/core/json/JsonParser.h"
#include "framework/core/json/JsonUtility.h"
#include "framework/core/json/internal/JsonEscape.h"

namespace Halvern::Serialization::Json {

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
    out.reserve(text.size());
    Internal::AppendEscaped(out, text);
    return out;
}

std::string Json::Enquote(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    out += text;
    out += '"';
    return out;
}

}  // namespace Halvern::Serialization::Json
