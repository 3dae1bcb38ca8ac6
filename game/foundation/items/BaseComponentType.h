#pragma once

#include <string>

#include "engine/Behaviour.h"

namespace Drosk::Core {

/// A typed item that is a scene component: identified by its id text, kept in a `BaseComponentTypeDatabase`.
class BaseComponentType : public Engine::Behaviour {
public:
    std::string type;  ///< The item id, compared as a whole text, case-sensitive.
};

}  // namespace Drosk::Core
