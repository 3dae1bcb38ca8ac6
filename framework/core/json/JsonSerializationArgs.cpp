/*
 * Derives the arguments for one level down on a copy, leaving the caller's path unchanged: "a"
 * with segment "b" gives "a/b", and "" with "b" gives "b".
 */
#include "framework/core/json/JsonSerializationArgs.h"

namespace Halvern::Serialization::Json {

JsonSerializationArgs JsonSerializationArgs::Deeper(std::string_view segment) const
{
    JsonSerializationArgs deeper = *this;
    if (deeper.currentPath.empty()) {
        deeper.currentPath.assign(segment);
    } else {
        deeper.currentPath.append("/").append(segment);
    }
    return deeper;
}

}  // namespace Halvern::Serialization::Json
