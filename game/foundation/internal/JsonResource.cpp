/*
 * Turns text resources into property trees, answering a missing or unparsable one with a logged
 * error and null; the array loader adds a layout check on top, and record values are then read by
 * key.
 */
#include "game/foundation/internal/JsonResource.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/Json.h"

namespace Game::internal {

std::shared_ptr<Halvern::PropertyTree> LoadJsonResource(std::string_view resource, std::string_view what)
{
    const std::string path(resource);
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        Engine::Debug::LogError(std::string(what) + " not found: " + path);
        return nullptr;
    }
    try {
        return Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(*text);
    } catch (const std::exception& error) {
        // `what` reads best as a plural, as in "Screen animations of <path> are not JSON:
        // <reason>".
        Engine::Debug::LogError(std::string(what) + " of " + path + " are not JSON: " + error.what());
        return nullptr;
    }
}

std::shared_ptr<Halvern::PropertyTree> LoadJsonArray(std::string_view resource, std::string_view what)
{
    std::shared_ptr<Halvern::PropertyTree> tree = LoadJsonResource(resource, what);
    // A null tree was already logged by `LoadJsonResource`, so it passes through without a second
    // error.
    if (tree && !tree->HasSequentialLayout()) {
        Engine::Debug::LogError(std::string(what) + " of " + std::string(resource) + " are not a JSON array.");
        return nullptr;
    }
    return tree;
}

std::optional<std::string> RecordText(const Halvern::PropertyTree& record, std::string_view key)
{
    const auto property = record.GetProperty(key);
    // A missing key gives none rather than an empty text.
    if (!property) return std::nullopt;
    return property->Value();
}

}  // namespace Game::internal
