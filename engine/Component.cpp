#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {

Transform& Component::transform() const
{
    return owner->transform();
}

const std::string& Component::Name() const
{
    return owner->name;
}

bool Component::CompareTag(std::string_view tag) const
{
    return owner->CompareTag(tag);
}

}  // namespace Engine
