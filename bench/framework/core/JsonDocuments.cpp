/*
 * Builds three large JSON texts in memory from a seeded pseudo-random generator. Each public
 * method makes its own generator, then appends elements until the text passes a size target,
 * closes the brackets and keeps the result in a function-local static. The helpers write JSON
 * straight into one string that is passed down by reference, and the generator travels beside it.
 * Each draw advances the shared state, so adding, removing or reordering a draw or a table entry
 * changes the bytes that follow.
 */
#include "bench/framework/core/JsonDocuments.h"

#include <charconv>
#include <cstdint>
#include <iterator>

namespace Halvern::Bench {

namespace {

// These sizes are lower bounds: the loops test them before adding an element, so a document ends
// up to one element, plus its closing brackets, above its target.
constexpr std::size_t kConfigBytes = 1 << 20;
constexpr std::size_t kSmallObjectBytes = 800 << 10;
constexpr std::size_t kNumberBytes = 10 << 20;

// A fixed-seed generator, so every run measures the same document.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : state(seed) {}
    std::uint32_t Next()
    {
        // Unsigned arithmetic wraps modulo 2^64, which is the modulus this generator relies on.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of a power-of-two modulus repeat with short periods, so the top 31 are
        // kept. Results lie in 0 to 2147483647 and fit a signed 32-bit integer.
        return static_cast<std::uint32_t>(state >> 33);
    }
    // The bound must not be zero. Results run from 0 to bound - 1.
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }
    double Unit() { return Next() / 4294967296.0; }

private:
    std::uint64_t state;
};

// The array length is deduced, so the index stays in range when a table grows or shrinks.
template <std::size_t N>
void AppendPiece(std::string& out, Lcg& random, const char* const (&pieces)[N])
{
    out += pieces[random.Below(N)];
}

// Pieces are copied verbatim, so each must already be escaped as JSON: the raw literal with
// doubled backslashes reads back as C:\data\cache. The number added after the piece keeps the
// string from being empty even when the empty piece is drawn.
void AppendConfigText(std::string& out, Lcg& random)
{
    static constexpr const char* kPieces[] = {"Halvern.Assets.AssetsService, halvern_core",
                                              "https://example.invalid/assets/",
                                              R"(say \"hi\")",
                                              R"(C:\\data\\cache)",
                                              R"(line\nbreak\ttab)",
                                              "caf\\u00e9 \\u2028 sep",
                                              "\xE2\x9C\x93 checked \xF0\x9F\x83\x8F",
                                              "plain value",
                                              "",
                                              "/slash/path"};
    out += '"';
    AppendPiece(out, random, kPieces);
    out += std::to_string(random.Below(1000));
    out += '"';
}

void AppendConfigNumber(std::string& out, Lcg& random)
{
    switch (random.Below(4)) {
        case 0:
            out += std::to_string(random.Below(100000));
            break;
        case 1:
            out += "-" + std::to_string(random.Below(500)) + "." + std::to_string(random.Below(1000));
            break;
        case 2:
            // The leading digit is 1 to 9, so the mantissa is not zero; draws of 3, 7 and 12 give
            // 3.7e12.
            out += std::to_string(random.Below(9) + 1) + "." + std::to_string(random.Below(100)) + "e" +
                   std::to_string(random.Below(20));
            break;
        default:
            out += "0";
            break;
    }
}

// Recursion stops at depth 4, where the "children" key is left out altogether. With at most 3
// children per node, one top-level node holds at most 1 + 3 + 9 + 27 + 81 = 121 nodes.
void AppendConfigNode(std::string& out, Lcg& random, int depth)
{
    out += "{\"id\":";
    out += std::to_string(random.Next());
    out += ",\"name\":";
    AppendConfigText(out, random);
    out += ",\"enabled\":";
    out += random.Below(2) != 0 ? "true" : "false";
    out += ",\"weight\":";
    AppendConfigNumber(out, random);
    out += ",\"fallback\":null,\"tags\":[";
    // The count is drawn once in the initialiser; drawing it in the condition would pick a new
    // limit on every pass.
    for (std::uint32_t i = 0, n = random.Below(5); i < n; ++i) {
        if (i > 0) out += ',';
        AppendConfigText(out, random);
    }
    out += "],\"limits\":{\"min\":";
    AppendConfigNumber(out, random);
    out += ",\"max\":";
    AppendConfigNumber(out, random);
    out += ",\"steps\":[";
    for (std::uint32_t i = 0, n = random.Below(6); i < n; ++i) {
        if (i > 0) out += ',';
        AppendConfigNumber(out, random);
    }
    out += "]}";
    if (depth < 4) {
        out += ",\"children\":[";
        for (std::uint32_t i = 0, n = random.Below(4); i < n; ++i) {
            if (i > 0) out += ',';
            AppendConfigNode(out, random, depth + 1);
        }
        out += ']';
    }
    out += '}';
}

// Text in the scripts players write: Cyrillic, Czech, Greek, Japanese, Arabic, emoji, with escapes among them.
void AppendUnicodeText(std::string& out, Lcg& random, int pieces)
{
    static constexpr const char* kPieces[] = {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",  // Привет
                                              "\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88",
                                              "\xCE\xBA\xCE\xB1\xCF\x81\xCF\x84\xCE\xAD\xCF\x82",
                                              "\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89\xE4\xBA\xA4\xE6\x8F\x9B",
                                              "\xD8\xA8\xD8\xB7\xD8\xA7\xD9\x82\xD8\xA9",
                                              "\xF0\x9F\x83\x8F\xF0\x9F\x8E\xB4",
                                              "caf\\u00e9",
                                              R"(\"quoted\")",
                                              R"(two\nlines)",
                                              "\\ud83d\\ude00",
                                              "trade",
                                              " "};
    out += '"';
    for (int i = 0; i < pieces; ++i)
        AppendPiece(out, random, kPieces);
    out += '"';
}

void AppendSmallObject(std::string& out, Lcg& random, std::uint32_t id)
{
    out += "{\"id\":";
    out += std::to_string(id);
    out += ",\"user\":";
    AppendUnicodeText(out, random, 2);
    out += ",\"text\":";
    AppendUnicodeText(out, random, 1 + static_cast<int>(random.Below(6)));
    out += ",\"lang\":\"";
    // Drawn independently of the strings, so the language code need not match the script of the
    // text.
    static constexpr const char* kLanguages[] = {"ru", "cs", "el", "ja", "ar", "en"};
    AppendPiece(out, random, kLanguages);
    out += "\",\"score\":";
    out += std::to_string(random.Below(1000));
    out += '.';
    out += std::to_string(random.Below(100));
    out += ",\"seen\":";
    out += random.Below(2) != 0 ? "true" : "false";
    out += ",\"tags\":[";
    for (std::uint32_t i = 0, n = random.Below(3); i < n; ++i) {
        if (i > 0) out += ',';
        AppendUnicodeText(out, random, 1);
    }
    out += "]}";
}

void AppendNumber(std::string& out, Lcg& random)
{
    char digits[32];
    std::to_chars_result written{};
    switch (random.Below(4)) {
        case 0:  // a full-precision double: 15 to 17 significant digits
        case 1:
            written = std::to_chars(std::begin(digits), std::end(digits), (random.Unit() - 0.5) * 2000.0);
            break;
        case 2:  // an integer
            // Shifts the 31-bit draw to be centred on zero: -1073741824 to 1073741823.
            written = std::to_chars(std::begin(digits), std::end(digits),
                                    static_cast<std::int64_t>(random.Next()) - (1 << 30));
            break;
        default:  // a short decimal, sometimes with an exponent
            // Values from 0 to 999.99 come out in plain notation, as that is no longer than the
            // scientific form, so the suffix added below cannot produce a second exponent.
            written = std::to_chars(std::begin(digits), std::end(digits), random.Below(100000) / 100.0);
            if (random.Below(4) == 0) {
                *written.ptr++ = 'e';
                // Exponents run from -20 to 19, so 12.5 may become 12.5e-7.
                written.ptr = std::to_chars(written.ptr, std::end(digits), static_cast<int>(random.Below(40)) - 20).ptr;
            }
            break;
    }
    // to_chars writes no terminator, so the end pointer sets the length. The shortest form of a
    // double needs at most 24 characters, which fits the buffer.
    out.append(digits, written.ptr);
}

}  // namespace

const std::string& JsonDocuments::Config()
{
    // Initialised once, on the first call, even with several threads. Later calls return the same
    // object, and the simdjson benchmarks count on that: they find their padded copy by this
    // string's address.
    static const std::string document = [] {
        Lcg random(0x5eed);
        std::string text = R"({"diagnostics":{"throwExceptions":"true"},"nodes":{)";
        for (int i = 0; text.size() < kConfigBytes; ++i) {
            if (i > 0) text += ',';
            // The running index keeps the keys under "nodes" unique.
            text += "\"node" + std::to_string(i) + "\":";
            AppendConfigNode(text, random, 0);
        }
        text += "}}";
        return text;
    }();
    return document;
}

const std::string& JsonDocuments::SmallObjects()
{
    static const std::string document = [] {
        Lcg random(0xc0de);
        std::string text = "[";
        for (std::uint32_t i = 0; text.size() < kSmallObjectBytes; ++i) {
            if (i > 0) text += ',';
            AppendSmallObject(text, random, i);
        }
        text += ']';
        return text;
    }();
    return document;
}

const std::string& JsonDocuments::Numbers()
{
    static const std::string document = [] {
        Lcg random(0xf00d);
        std::string text = "[";
        // The last element starts below the target and adds at most a comma, 32 characters and the
        // bracket, so 64 spare bytes avoid any reallocation.
        text.reserve(kNumberBytes + 64);
        for (int i = 0; text.size() < kNumberBytes; ++i) {
            if (i > 0) text += ',';
            AppendNumber(text, random);
        }
        text += ']';
        return text;
    }();
    return document;
}

}  // namespace Halvern::Bench
