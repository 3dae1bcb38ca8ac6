#include "game/foundation/internal/JsonResource.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/Json.h"

namespace Game::internal {

std::shared_ptr<Halvern::PropertyTree> LoadJsonArray(std::string_view resource, std::string_view what)
{
    const std::string path(resource);
    const std::string name(what);
    const std::optional<std::string> text = Engine::Resources::LoadText(resource);
    if (!text) {
        Engine::Debug::LogError(name + " not found: " + path);
        return nullptr;
    }
    std::shared_ptr<Halvern::PropertyTree> tree;
    try {
        tree = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(*text);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(name + " of " + path + " are not JSON: " + error.what());
        return nullptr;
    }
    if (!tree->HasSequentialLayout()) {
        Engine::Debug::LogError(name + " of " + path + " are not a JSON array.");
        return nullptr;
    }
    return tree;
}

std::optional<std::string> RecordText(const Halvern::PropertyTree& record, std::string_view key)
{
    const auto property = record.GetProperty(key);
    if (!property) return std::nullopt;
    return property->Value();
}

}  // namespace Game::internal
