/*
 * Reads and writes the bundle format and keeps the list of bundles loaded in the current engine
 * run. `LoadFromFileAsync` puts a request on the pending list and hands its reading to a worker,
 * which ends up in `Decode`. A system in the scene-load phase then passes requests that have been
 * read to `Complete`, which adds the bundle to the loaded list. `Unload` takes a bundle off that
 * list again. `Encode` and `Decode` touch no shared state, which is what lets decoding run off the
 * main thread.
 */
#include "engine/bundles/AssetBundle.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FramePhase.h"
#include "engine/bundles/AssetBundleCreateRequest.h"
#include "engine/net/WorkerPool.h"
#include "engine/world/internal/RunState.h"

namespace Engine {

namespace {

constexpr std::string_view kNamePrefix = "name ";
constexpr std::string_view kAssetPrefix = "asset ";
constexpr std::string_view kEnd = "end";

// The bundles of one engine run and the loads the engine still has to complete.
struct BundleState {
    BundleState()
    {
        completing = AddSystem(FramePhase::SceneLoads, [this] { CompleteFinishedLoads(); });
    }

    void CompleteFinishedLoads()
    {
        // Taken off the list first: a completion may start another load.
        std::vector<std::shared_ptr<AssetBundleCreateRequest>> finished;
        for (const auto& load : pending) {
            if (load->HasRead()) finished.push_back(load);
        }
        if (finished.empty()) return;
        std::erase_if(pending, [](const auto& load) { return load->HasRead(); });
        // Completed in list order, so when two requests in this batch carry the same bundle name,
        // the one started first is registered and the other refused.
        for (const auto& load : finished)
            load->Complete(loaded);
    }

    SystemId completing = 0;
    std::vector<std::shared_ptr<AssetBundleCreateRequest>> pending;
    std::vector<std::shared_ptr<AssetBundle>> loaded;
};

internal::RunState<BundleState>& Bundles()
{
    static internal::RunState<BundleState> state;
    return state;
}

// Accepts bytes 0x21 to 0x7e. Bytes from 0x80 up fail whether `char` is signed or not: negative
// values fail the first test, large ones the second. With no space or newline in a name, header
// lines split without escaping.
bool IsValidName(std::string_view name)
{
    if (name.empty() || name.size() > AssetBundle::kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Cut the next line (without its "\n") off the front of `rest`; none when no "\n" is left.
std::optional<std::string_view> NextLine(std::string_view& rest)
{
    // The returned line is a view into the caller's bytes and lives only as long as they do. When
    // no newline is found, `rest` stays as it was.
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
}

}  // namespace

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path)
{
    auto load = std::make_shared<AssetBundleCreateRequest>(std::move(path));
    // Listed before the read begins, so the frame step can find the request however quickly it
    // finishes. If the pool refuses the job, the file is read right here on the calling thread,
    // but completion still waits for the scene-load phase.
    Bundles().Get().pending.push_back(load);
    // The job holds the request, so it may outlive the engine run; the run's registry only sees it on completion.
    if (!WorkerPool::Shared().Enqueue([load] { load->Read(); })) load->Read();
    return load;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles()
{
    // `Find` rather than `Get`, so merely asking does not create the run's state.
    BundleState* state = Bundles().Find();
    if (state == nullptr) return {};
    return state->loaded;
}

std::optional<std::string> AssetBundle::Encode(std::string_view name, const std::vector<Asset>& assets)
{
    if (!IsValidName(name)) return std::nullopt;
    std::set<std::string_view> names;
    std::string bytes = std::string(kMagic) + "\n" + std::string(kNamePrefix) + std::string(name) + "\n";
    for (const Asset& asset : assets) {
        // The set holds views into `assets`, which outlives it. `insert` reports false for a name
        // already seen, so a duplicate fails the whole encoding.
        if (!IsValidName(asset.name) || !names.insert(asset.name).second) return std::nullopt;
        // An asset `a` holding `xyz` is written as `asset a 3`, a newline, `xyz` and another
        // newline.
        bytes += std::string(kAssetPrefix) + asset.name + " " + std::to_string(asset.bytes.size()) + "\n";
        bytes += asset.bytes;
        bytes += "\n";
    }
    bytes += std::string(kEnd) + "\n";
    return bytes;
}

std::optional<std::pair<std::string, std::vector<AssetBundle::Asset>>> AssetBundle::Decode(std::string_view bytes)
{
    if (bytes.size() > kMaxFileBytes) return std::nullopt;
    std::string_view rest = bytes;
    // A missing line is an empty optional, which never equals the magic text, so empty input is
    // refused here too.
    if (NextLine(rest) != kMagic) return std::nullopt;
    const std::optional<std::string_view> nameLine = NextLine(rest);
    if (!nameLine || !nameLine->starts_with(kNamePrefix)) return std::nullopt;
    const std::string_view name = nameLine->substr(kNamePrefix.size());
    if (!IsValidName(name)) return std::nullopt;

    std::vector<Asset> assets;
    std::set<std::string, std::less<>> names;
    while (true) {
        const std::optional<std::string_view> line = NextLine(rest);
        if (!line) return std::nullopt;
        if (*line == kEnd) break;
        if (!line->starts_with(kAssetPrefix)) return std::nullopt;
        const std::string_view header = line->substr(kAssetPrefix.size());
        // Splitting at the last space leaves any extra one in the name: `asset a b 3` yields the
        // name `a b`, which `IsValidName` then refuses.
        const auto space = header.rfind(' ');
        if (space == std::string_view::npos) return std::nullopt;
        const std::string_view assetName = header.substr(0, space);
        const std::string_view countText = header.substr(space + 1);
        std::uint64_t count = 0;
        const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
        // The number must use up the whole text. `12x` stops early at the `x`, and a value too
        // large for 64 bits reports an error; both refuse the file.
        if (error != std::errc() || end != countText.data() + countText.size() || countText.empty()) {
            return std::nullopt;
        }
        // The count is checked against what is left before anything is taken, so a lying header reads nothing.
        if (!IsValidName(assetName) || count >= rest.size() || rest[count] != '\n') return std::nullopt;
        if (!names.insert(std::string(assetName)).second) return std::nullopt;
        // The bytes are taken by count, not searched, so an asset may itself contain newlines or a
        // line reading `end`.
        assets.push_back(Asset{std::string(assetName), std::string(rest.substr(0, count))});
        // Skips the bytes and their closing newline. The check above proved `count` is below
        // `rest.size()`, so `count + 1` cannot overrun.
        rest.remove_prefix(count + 1);
    }
    // Anything after the `end` line makes the file malformed.
    if (!rest.empty()) return std::nullopt;
    return std::make_pair(std::string(name), std::move(assets));
}

AssetBundle::AssetBundle(std::string name, std::vector<Asset> assets)
    : bundleName(std::move(name)), assets(std::move(assets))
{
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(assets.size());
    for (const Asset& asset : assets)
        names.push_back(asset.name);
    return names;
}

bool AssetBundle::Contains(std::string_view assetName) const
{
    return std::any_of(assets.begin(), assets.end(), [&](const Asset& asset) { return asset.name == assetName; });
}

std::optional<std::string> AssetBundle::LoadAsset(std::string_view assetName) const
{
    for (const Asset& asset : assets) {
        // Returns a copy, which stays valid after `Unload` drops the assets.
        if (asset.name == assetName) return asset.bytes;
    }
    return std::nullopt;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // Comes before the registry test, so a bundle unloaded earlier with false can still drop its
    // assets through a later call with true.
    if (unloadAllLoadedObjects) assets.clear();
    if (!loaded) return;
    loaded = false;
    if (BundleState* state = Bundles().Find()) {
        // The registry may hold the last reference, in which case this destroys the bundle. No
        // member may be touched after it, and a caller who goes on using the bundle needs a
        // reference of its own.
        std::erase_if(state->loaded, [this](const auto& bundle) { return bundle.get() == this; });
    }
}

}  // namespace Engine
