/*
 * Turns a callback's JSON text into a map of its top-level entries.
 */
#include "device/IAttributionSdk.h"

#include <utility>

namespace Device {

std::optional<AttributionDictionary> IAttributionSdk::CallbackStringToDictionary(std::string_view json)
{
    std::optional<Engine::JsonNode> parsed = Engine::ParseJson(json);
    // Valid JSON such as `[1]` is refused too, while `{}` gives an empty dictionary, not none.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    AttributionDictionary dictionary;
    for (auto entry = parsed->begin(); entry != parsed->end(); ++entry) {
        // Moving avoids copying nested values; `parsed` is a local, discarded on return.
        dictionary[entry.key()] = std::move(entry.value());
    }
    return dictionary;
}

}  // namespace Device
