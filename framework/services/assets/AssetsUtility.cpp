/*
 * Turns configured identifiers and download URLs into cache base paths, and joins server and
 * relative addresses. Configured text goes through one check that refuses the whole path if a
 * single part is unacceptable, while URL text is rewritten into an acceptable name and made
 * distinct by a hash of the full URL. Both routes yield a path below one of two fixed folders, and
 * the extension is added later from the sidecar. There is no shared state, but resolving a URL's
 * entry reads the disk.
 */
#include "framework/services/assets/AssetsUtility.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "framework/services/assets/AssetsArgumentError.h"
#include "framework/services/assets/Cache.h"
#include "framework/services/assets/config/AssetsResource.h"
#include "framework/services/assets/config/AssetsResourceVariant.h"

namespace Halvern::Assets {

namespace {

// These values shape the names of files already on disk; changing one makes earlier downloads
// unfindable under their URL.
constexpr std::uint32_t kHashSeed = 5381;
constexpr std::uint32_t kHashMultiplier = 1566083941;
constexpr UChar32 kReplacementCharacter = 0xFFFD;

// UTF-8 to UTF-16 with each ill-formed sequence as U+FFFD, the way the platform's strings hold a URL.
std::u16string ToUtf16(std::string_view text)
{
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // ICU takes a signed 32-bit length and reads a negative one as "NUL-terminated", so the size
    // is clamped before the cast.
    const auto sourceLength = static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX));
    // The first call has no buffer and only measures, so a buffer overflow status is the expected
    // outcome, not a failure.
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), sourceLength, kReplacementCharacter, nullptr, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::u16string units(static_cast<std::size_t>(length), u'\0');
    // ICU functions do nothing when handed a failure status, so the overflow from measuring must
    // be cleared before converting.
    status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(units.data(), length, &length, text.data(), sourceLength, kReplacementCharacter, nullptr,
                         &status);
    if (U_FAILURE(status)) return {};
    units.resize(static_cast<std::size_t>(length));
    return units;
}

bool IsAllowedNameCharacter(UChar32 c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

bool IsControl(unsigned char byte, unsigned char next)
{
    if (byte < 0x20 || byte == 0x7F) return true;
    // In well-formed UTF-8, 0xC2 occurs only as a lead byte, so this pair cannot match inside
    // another character.
    return byte == 0xC2 && next >= 0x80 && next <= 0x9F;  // U+0080 to U+009F
}

// A part of a configured path that cannot leave its tree or name something odd.
bool IsSafePart(std::string_view part, bool first)
{
    if (part.empty() || part == "." || part == "..") return false;
    if (first && part.size() >= 2 && part[1] == ':') return false;  // a drive, "C:"
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto byte = static_cast<unsigned char>(part[i]);
        const auto next = i + 1 < part.size() ? static_cast<unsigned char>(part[i + 1]) : 0;
        if (byte == '\\' || IsControl(byte, next)) return false;
    }
    return true;
}

std::string_view TreeFolder(CacheTree tree)
{
    return tree == CacheTree::Temp ? AssetsUtility::kTemporaryFolder : AssetsUtility::kAssetBundlesFolder;
}

}  // namespace

// Joins first and checks afterwards, so a segment may itself hold several parts, and each is
// tested. For {"ui/a", "low"} the parts are "ui", "a" and "low". An empty first segment only
// yields a leading "/", which is dropped, but an empty last one leaves an empty part and the path
// is refused.
std::optional<std::string> AssetsUtility::CachePath(CacheTree tree, std::initializer_list<std::string_view> segments)
{
    std::string joined;
    bool firstSegment = true;
    for (std::string_view segment : segments) {
        if (!firstSegment) joined += '/';
        joined += segment;
        firstSegment = false;
    }
    const std::size_t start = joined.find_first_not_of('/');
    if (start == std::string::npos) return std::nullopt;
    const std::string_view relative = std::string_view(joined).substr(start);

    std::size_t partStart = 0;
    while (true) {
        const std::size_t end = relative.find('/', partStart);
        const std::string_view part =
            relative.substr(partStart, end == std::string_view::npos ? std::string_view::npos : end - partStart);
        if (!IsSafePart(part, partStart == 0)) return std::nullopt;
        if (end == std::string_view::npos) break;
        partStart = end + 1;
    }
    return std::string(TreeFolder(tree)) + "/" + std::string(relative);
}

std::optional<std::string> AssetsUtility::GetFilePathInCache(std::string_view relativePath)
{
    return CachePath(CacheTree::AssetBundles, {relativePath});
}

std::optional<std::string> AssetsUtility::GetVariantCachePath(const Config::AssetsResource& resource,
                                                              const Config::AssetsResourceVariant& variant)
{
    // An empty identifier must not be passed as a segment: "ui" joined with "" is "ui/", which
    // CachePath refuses.
    if (variant.identifier.empty()) return CachePath(CacheTree::AssetBundles, {resource.identifier});
    return CachePath(CacheTree::AssetBundles, {resource.identifier, variant.identifier});
}

std::optional<std::string> AssetsUtility::GetFormerCachePath(const Config::AssetsResourceVariant& variant)
{
    return CachePath(CacheTree::AssetBundles, {variant.serverRelativePath});
}

// Even positions feed the first accumulator and odd ones the second. For "a", first becomes (5381
// * 33) ^ 97 = 177604, second stays 5381, and the wrapped sum is 372029373. Unsigned arithmetic
// keeps the overflow well defined.
std::int32_t AssetsUtility::GetUrlHash(std::string_view url)
{
    const std::u16string units = ToUtf16(url);
    std::uint32_t first = kHashSeed;
    std::uint32_t second = kHashSeed;
    for (std::size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
        first = (first * 33u) ^ units[i];
        // Tested before the odd unit is read, so text of odd length never reads past its end.
        if (i + 1 == units.size() || units[i + 1] == 0) break;
        second = (second * 33u) ^ units[i + 1];
    }
    return static_cast<std::int32_t>(first + second * kHashMultiplier);
}

std::string AssetsUtility::GetUrlCode(std::string_view url)
{
    const std::int32_t hash = GetUrlHash(url);
    // The platform's absolute value leaves the lowest value as it is, so that hash keeps its sign.
    if (hash == std::numeric_limits<std::int32_t>::min()) return std::to_string(hash);
    return std::to_string(std::llabs(static_cast<std::int64_t>(hash)));
}

// "ads/clip.v2.mp4?x=1" gives "clip.v2". The query is not treated specially, so a "/" inside it
// moves the start of the name. The result can be empty, as for ".png".
std::string AssetsUtility::GetUrlName(std::string_view url)
{
    std::string_view name = url;
    if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return SanitizeUrlName(name);
}

std::string AssetsUtility::SanitizeUrlName(std::string_view name)
{
    const std::u16string units = ToUtf16(name);
    std::string sanitized;
    std::size_t i = 0;
    while (i < units.size() && sanitized.size() < kMaxUrlNameLength) {
        UChar32 c = 0;
        // Advances i by one unit, or by two for a surrogate pair, so a character outside the basic
        // plane becomes a single "_".
        U16_NEXT(units.data(), i, units.size(), c);
        sanitized += IsAllowedNameCharacter(c) ? static_cast<char>(c) : '_';
    }
    return sanitized;
}

// The name alone is ambiguous, since "a/x.png" and "b/x.png" both give "x"; the code covers the
// whole URL and tells them apart.
std::string AssetsUtility::GetTemporaryCacheBasePath(std::string_view url)
{
    // The name is sanitized and never empty once the code follows, so this part is always safe.
    return std::string(kTemporaryFolder) + "/" + GetUrlName(url) + "_" + GetUrlCode(url);
}

// Without a usable sidecar the result has no metadata and its filePath is the bare base, so check
// the metadata before relying on the file.
CachedFile AssetsUtility::GetTemporaryCachePathForUrl(std::string_view url)
{
    return Cache::Resolve(GetTemporaryCacheBasePath(url));
}

// Only the slashes at the joint are trimmed: "base//" and "/a//b" give "base/a//b". A base made
// only of slashes is not empty, so it passes the check and gives "/a//b".
std::string AssetsUtility::CombineUri(std::string_view baseUri, std::string_view relativeUri)
{
    if (baseUri.empty()) throw AssetsArgumentError("Server url cannot be empty.");
    const std::size_t baseEnd = baseUri.find_last_not_of('/');
    const std::size_t relativeStart = relativeUri.find_first_not_of('/');
    const std::string_view base =
        baseEnd == std::string_view::npos ? std::string_view() : baseUri.substr(0, baseEnd + 1);
    const std::string_view relative =
        relativeStart == std::string_view::npos ? std::string_view() : relativeUri.substr(relativeStart);
    return std::string(base) + "/" + std::string(relative);
}

}  // namespace Halvern::Assets
