#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Halvern::Privacy {

/// What the user consents to: a set of flags. The five values other than `None` and `All` are the single types;
/// one status is kept for each of them.
enum class ConsentType : std::int32_t {
    None = 0,
    PrivacyPolicy = 1,
    Analytics = 2,
    Profiling = 4,
    AdvertisingIdentifier = 8,
    Over16YearsOld = 16,
    All = 31,
};

/// The single types, in ascending order.
inline constexpr std::array<ConsentType, 5> kSingleConsentTypes = {
    ConsentType::PrivacyPolicy, ConsentType::Analytics, ConsentType::Profiling, ConsentType::AdvertisingIdentifier,
    ConsentType::Over16YearsOld};

/// Return the union of two sets.
constexpr ConsentType operator|(ConsentType a, ConsentType b)
{
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
/// Return the intersection of two sets.
constexpr ConsentType operator&(ConsentType a, ConsentType b)
{
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
/// Return `a` without the types of `b`.
constexpr ConsentType Without(ConsentType a, ConsentType b)
{
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) & ~static_cast<std::int32_t>(b));
}
/// Return whether the two sets share a type.
constexpr bool Overlaps(ConsentType a, ConsentType b)
{
    return (a & b) != ConsentType::None;
}
/// Return whether `type` is one of the five single types.
constexpr bool IsSingleConsentType(ConsentType type)
{
    for (ConsentType single : kSingleConsentTypes) {
        if (type == single) return true;
    }
    return false;
}

/// Return the text of a set as log lines and keys write it: a single type by its name, 0 as "None", 31 as "All",
/// another combination as the names of its single types in ascending order joined by ", ", and a value with bits
/// outside `All` as its decimal number.
[[nodiscard]] std::string ToString(ConsentType type);

}  // namespace Halvern::Privacy
