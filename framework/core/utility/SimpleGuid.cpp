#include "framework/core/utility/SimpleGuid.h"

#include <cstddef>

#include "engine/runtime/Rng.h"
#include "engine/runtime/Utf.h"
#include "framework/core/Exception.h"

namespace Halvern::Utility {

namespace {

constexpr char32_t kFirstSymbol = U'0';
constexpr char32_t kLastSymbol = U'z';

/// Return the symbol after `symbol` in the alphabet; a symbol outside it (or the last one) restarts at the first.
char32_t NextSymbol(char32_t symbol)
{
    if (symbol > 0x7F) return kFirstSymbol;
    const std::size_t index = SimpleGuid::Chars.find(static_cast<char>(symbol));
    if (index == std::string_view::npos || index + 1 >= SimpleGuid::Chars.size()) return kFirstSymbol;
    return static_cast<char32_t>(SimpleGuid::Chars[index + 1]);
}

std::size_t LengthOf(int length)
{
    return length > 0 ? static_cast<std::size_t>(length) : 0;
}

}  // namespace

std::string SimpleGuid::NewGuid(int length)
{
    Engine::Rng rng;
    std::string guid;
    guid.reserve(LengthOf(length));
    for (std::size_t i = 0; i < LengthOf(length); ++i) {
        guid += Chars[static_cast<std::size_t>(rng.Next(static_cast<int>(Chars.size())))];
    }
    return guid;
}

std::string SimpleGuid::FirstGuid(int length)
{
    return std::string(LengthOf(length), static_cast<char>(kFirstSymbol));
}

std::string SimpleGuid::NextGuid(std::string_view previous)
{
    return NextGuid(previous, 0);
}

std::string SimpleGuid::NextGuid(std::string_view previous, int maximumLength)
{
    if (previous.empty()) return FirstGuid(1);

    std::u32string symbols = Engine::Utf::Utf8ToUtf32(previous);
    for (std::size_t i = symbols.size(); i-- > 0;) {
        if (symbols[i] == kLastSymbol) continue;
        symbols[i] = NextSymbol(symbols[i]);
        // Every symbol after it is the last symbol: they roll over.
        for (std::size_t after = i + 1; after < symbols.size(); ++after)
            symbols[after] = kFirstSymbol;
        return Engine::Utf::Utf32ToUtf8(symbols);
    }

    // Every symbol is the last one: the identifier grows by one symbol, unless that breaks the limit.
    if (maximumLength > 0 && LengthOf(maximumLength) <= symbols.size()) {
        throw Exception("Unable to create next guid within provided length.");
    }
    return std::string(symbols.size() + 1, static_cast<char>(kFirstSymbol));
}

std::string SimpleGuid::NextGuidOfLength(std::string_view previous, int length)
{
    if (previous.empty() || Engine::Utf::Utf8ToUtf32(previous).size() < LengthOf(length)) return FirstGuid(length);
    return NextGuid(previous, length);
}

}  // namespace Halvern::Utility
