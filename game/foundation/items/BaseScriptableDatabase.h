#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/singletons/SafeInstancedComponent.h"

namespace Drosk::Core {

/// A scene singleton holding a list of data items of type TItem; TDatabase is the concrete database (the
/// singleton's type), which declares nothing more for it.
template <class TDatabase, class TItem>
class BaseScriptableDatabase : public Game::SafeInstancedComponent<TDatabase> {
public:
    std::vector<std::string> autoFillPaths{"Assets/"};  ///< Asset folders an authoring tool scans to fill `list`.
    std::vector<std::shared_ptr<TItem>> list;           ///< The items, in authoring order.
};

}  // namespace Drosk::Core
