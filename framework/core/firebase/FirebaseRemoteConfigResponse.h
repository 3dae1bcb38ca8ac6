#pragma once

#include <map>
#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Firebase {

/// The JSON form of a remote-configuration answer: parameter name to text value.
class FirebaseRemoteConfigResponse : public Object {
    HALVERN_OBJECT(FirebaseRemoteConfigResponse)

    std::map<std::string, std::string> entries;  ///< The parameters; empty at construction.
};

}  // namespace Halvern::Firebase
