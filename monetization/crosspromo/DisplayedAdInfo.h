#pragma once

#include <string>

namespace Halvern::CrossPromo {

/// What an ad object knows of the creative it shows; copied into every ad object and handed to the impression and
/// click targets. The addresses come from a server. A plain value.
struct DisplayedAdInfo {
    std::string placementIdentifier;    ///< The placement the ad was asked for.
    std::string creationId;             ///< Identifier of the creative.
    std::string promotedAppId;          ///< Package name of the promoted app.
    std::string promotedAppName;        ///< Name of the promoted app.
    std::string clickTrackingUrl;       ///< Click or store address.
    std::string impressionTrackingUrl;  ///< Impression tracking address; may be empty.
    std::string promotedMediaType;      ///< Media type of the creative.
    std::string appStoreProductPageId;  ///< Product page identifier in the store.
    std::string alternativeClickUrl;    ///< Address opened instead of the click address; may be empty.
};

}  // namespace Halvern::CrossPromo
