#pragma once

#include <vector>

#include "engine/Ref.h"
#include "game/foundation/singletons/SafeInstancedComponent.h"

namespace Drosk::Core {

/// A scene singleton holding a list of component items of type TItem; TDatabase is the concrete database.
template <class TDatabase, class TItem>
class BaseComponentDatabase : public Game::SafeInstancedComponent<TDatabase> {
public:
    std::vector<Engine::Ref<TItem>> list;  ///< The items, in authoring order; a destroyed one reads as none.
};

}  // namespace Drosk::Core
