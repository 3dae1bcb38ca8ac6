#pragma once

#include <map>
#include <string>

namespace Halvern::CrossPromo {

/// One creative as a waterfall source delivers it, in the order the source wants the creatives served. Every text
/// here comes from a server: whoever opens or fetches an address checks it first. A plain value.
struct WaterfallEntry {
    std::string internalId;       ///< Package name of the promoted app; the installed-app filter tests it.
    std::string targetPlacement;  ///< Placement whose queue takes the entry.
    std::string hostAssetUrl;     ///< HTML container page of the web-view units; may be empty.
    /// Creative addresses by kind; the source always supplies "video", the creative that is downloaded and shown.
    std::map<std::string, std::string> contentAssetsUrl;
    std::string impressionUrl;          ///< Tracking address called once the ad was seen; may be empty.
    std::string clickUrl;               ///< Click or store address.
    std::string displayName;            ///< Name of the promoted app.
    std::string creationId;             ///< Identifier of the creative.
    std::string mediaType;              ///< Media type of the creative.
    std::string appStoreProductPageId;  ///< Product page identifier in the store.
    std::string alternativeClickUrl;    ///< Address opened instead of the click address; may be empty.
};

}  // namespace Halvern::CrossPromo
