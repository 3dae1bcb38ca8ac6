#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Halvern::CrossPromo {
class AdData;
}

namespace Halvern::CrossPromo::internal {

/// One remote file the download manager knows, with the queue elements waiting for it. Guarded by the manager's
/// request lock.
struct AssetRequest {
    /// An element waiting for the file.
    struct Waiting {
        std::shared_ptr<AdData> element;
        bool isContent = false;            ///< Whether the file is its content, else its host page.
        std::function<void()> whenFailed;  ///< Told when the download fails; may be empty.
    };

    std::string remoteUrl;
    std::string localUrl;            ///< Set once downloaded.
    bool isContent = false;          ///< Whether the first element asked for it as content.
    bool isBeingDownloaded = false;  ///< Set when its download starts; stays set.
    bool failed = false;             ///< Its download failed; it is not tried again in this run.
    std::vector<Waiting> elements;   ///< Each element and kind at most once.
};

}  // namespace Halvern::CrossPromo::internal
