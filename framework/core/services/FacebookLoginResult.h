#pragma once

#include <string>

#include "framework/core/reflection/Object.h"

namespace Halvern::Plugins {

/// The outcome of a social login through the plugins service (no implementation runs in this system).
class FacebookLoginResult : public Object {
    HALVERN_OBJECT(FacebookLoginResult)

    std::string accessToken;  ///< The session's access token; a secret: never logged.
};

}  // namespace Halvern::Plugins
