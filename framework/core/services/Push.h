#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/DateTime.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::Plugins {

/// A local notification handed to the plugins service (no implementation runs in this system).
class Push : public Object {
    HALVERN_OBJECT(Push)

    std::string text;            ///< The text shown.
    std::string additionalData;  ///< Data handed back to the game when the player opens it.
    ::Engine::DateTime when;     ///< When it is shown, local time.
    std::int32_t type = 0;       ///< The kind of notification, as the game numbers them.
};

}  // namespace Halvern::Plugins
