#pragma once

#include <cstdint>

namespace Halvern::Utility {

/// How `TextUtility::ToCase` shapes display text. Stored in configuration and localization data by value.
enum class TextCaseFormat : std::int32_t {
    Raw = 0,           ///< The text unchanged.
    UpperCase = 1,     ///< Upper case by the culture.
    LowerCase = 2,     ///< Lower case by the culture.
    SentenceCase = 3,  ///< First letter of each "."-separated sentence upper case, the rest lower case.
    TitleCase = 4,     ///< First letter of each word upper case.
};

}  // namespace Halvern::Utility
