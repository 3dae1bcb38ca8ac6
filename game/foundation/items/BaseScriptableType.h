#pragma once

#include <string>

namespace Drosk::Core {

/// A typed data item (a data asset): identified by its id text, kept in a `BaseScriptableTypeDatabase`.
class BaseScriptableType {
public:
    virtual ~BaseScriptableType() = default;

    std::string type;  ///< The item id, compared as a whole text, case-sensitive.
};

}  // namespace Drosk::Core
