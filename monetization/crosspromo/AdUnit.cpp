/*
 * Turns a unit into the text used in log lines; a value outside the enum falls past the switch and
 * comes out as its decimal number.
 */
#include "monetization/crosspromo/AdUnit.h"

namespace Halvern::CrossPromo {

std::string AdUnitName(AdUnit unit)
{
    switch (unit) {
        case AdUnit::EmbeddedSquare:
            return "EmbeddedSquare";
        case AdUnit::Banner:
            return "Banner";
        case AdUnit::Interstitial:
            return "Interstitial";
        case AdUnit::Rewarded:
            return "Rewarded";
    }
    return std::to_string(static_cast<std::int32_t>(unit));
}

}  // namespace Halvern::CrossPromo
