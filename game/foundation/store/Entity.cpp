/*
 * Saves and loads an entity's own JSON under its id, then passes the same call on to its living
 * modules. The JSON travels as a plain string, so it is parsed here and bad text is logged instead
 * of thrown.
 */
#include "game/foundation/store/Entity.h"

#include <optional>

#include "engine/Debug.h"
#include "framework/core/utility/ShortTypeName.h"
#include "game/foundation/store/Database.h"

namespace Game {

void Entity::Save()
{
    const std::string text = Engine::JsonText(SerializeJSON());
    // When there is nothing to write, text saved earlier stays in place.
    if (text.size() > 2) Database::WriteAsync<std::string>(id, kSaveDataKey, text, nullptr);  // "{}" is not written
    for (const Engine::Ref<EntityModule>& module : entityModules) {
        if (EntityModule* alive = module.Get()) alive->Save();
    }
}

void Entity::Load()
{
    // The callback runs before ReadAsync returns, so the entity's own state is restored before its
    // modules load. Its early returns leave only the callback, and the modules still load.
    Database::ReadAsync<std::string>(id, kSaveDataKey, [this](bool success, const std::string& text) {
        if (!success || text.empty()) return;
        std::optional<Engine::JsonNode> node = Engine::ParseJson(text);
        if (!node) {
            Engine::Debug::LogError("The saved data of entity '" + id + "' is not JSON; it is kept and not loaded",
                                    this);
            return;
        }
        DeserializeJSON(*node);
    });
    for (const Engine::Ref<EntityModule>& module : entityModules) {
        if (EntityModule* alive = module.Get()) alive->Load();
    }
}

void Entity::ReportMissingModule(const std::type_info& type)
{
    Engine::Debug::LogError("Failed To Initialize Module of type '" + Halvern::Utility::ShortTypeName(type) + "'");
}

}  // namespace Game
