#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/json/JsonNode.h"
#include "game/foundation/store/IJsonSerializable.h"
#include "game/foundation/store/ISaveLoad.h"

namespace Game {

class Entity;

/// One part of an `Entity` that saves its own data under its own keys when the entity saves. The base saves
/// nothing: its JSON is an empty object, and loading and deserializing do nothing. Main thread.
class EntityModule : public Engine::Behaviour, public ISaveLoad, public IJsonSerializable {
public:
    Engine::Ref<Entity> owner;  ///< The entity, set by `Initialize`; none before.

    void Save() override {}
    void Load() override {}
    /// Return a new empty object.
    [[nodiscard]] Engine::JsonNode SerializeJSON() override { return Engine::JsonNode::object(); }
    void DeserializeJSON(const Engine::JsonNode& node) override { (void)node; }
    /// Join `entity`: it becomes the owner.
    virtual void Initialize(Entity& entity);
};

}  // namespace Game
