/*
 * Writes a set of consent types as text, settling the whole-value cases first and then joining
 * single names in ascending order.
 */
#include "framework/services/privacy/ConsentType.h"

#include <string_view>

namespace Halvern::Privacy {

namespace {

std::string_view SingleName(ConsentType type)
{
    switch (type) {
        case ConsentType::PrivacyPolicy:
            return "PrivacyPolicy";
        case ConsentType::Analytics:
            return "Analytics";
        case ConsentType::Profiling:
            return "Profiling";
        case ConsentType::AdvertisingIdentifier:
            return "AdvertisingIdentifier";
        case ConsentType::Over16YearsOld:
            return "Over16YearsOld";
        default:
            return {};
    }
}

}  // namespace

std::string ToString(ConsentType type)
{
    if (type == ConsentType::None) return "None";
    // Tested before the loop, which would otherwise spell out all five names for 31.
    if (type == ConsentType::All) return "All";
    // One bit outside `All` turns the whole value into a number: 33 is 32 + 1 and gives "33", not
    // "PrivacyPolicy".
    if (Without(type, ConsentType::All) != ConsentType::None) return std::to_string(static_cast<std::int32_t>(type));
    std::string text;
    for (ConsentType single : kSingleConsentTypes) {
        if (!Overlaps(type, single)) continue;
        if (!text.empty()) text += ", ";
        text += SingleName(single);
    }
    return text;
}

}  // namespace Halvern::Privacy
