/*
 * Turns a consent status into text; the switch has no default, so a value without a name falls
 * through to its decimal number, 7 as "7".
 */
#include "framework/services/privacy/ConsentStatus.h"

namespace Halvern::Privacy {

std::string ToString(ConsentStatus status)
{
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::Granted:
            return "Granted";
        case ConsentStatus::Denied:
            return "Denied";
    }
    return std::to_string(static_cast<std::int32_t>(status));
}

}  // namespace Halvern::Privacy
