#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/reflection/Object.h"

// The JSON records of the ad server's "api/queue" and "api/event", written and read by the framework's serializer:
// their JSON keys are the field names, in the order of the fields. A nested record is held by pointer, so a reply
// that lacks it reads as null.

namespace Halvern::CrossPromo::Tovix {

/// The body of an "api/queue" request.
class QueuePayload : public Object {
    HALVERN_OBJECT(QueuePayload)

    std::string idfa;                  ///< The advertising identifier, or the zero one.
    std::optional<std::string> idfv;   ///< Never known on this platform: written as null.
    std::string appId;                 ///< The store identifier of this application.
    std::string regionCode;            ///< The device region's two-letter ISO code.
    std::string deviceLanguage;        ///< The device culture's two-letter ISO language code.
    std::vector<std::string> adUnits;  ///< "banner", "video", "interstitial", "rewarded", as asked for.
};

/// The body of an "api/event" request.
class EventPayload : public Object {
    HALVERN_OBJECT(EventPayload)

    std::string idfa;                 ///< The advertising identifier, or the zero one.
    std::optional<std::string> idfv;  ///< Never known on this platform: written as null.
    std::string appId;                ///< The identifier of this application.
    std::string eventType;            ///< "display".
    std::string adUnitType;           ///< "default", "banner", "interstitial" or "rewarded".
    std::string promotedAppName;
    std::string promotedAppId;
    std::string promotedAppType;  ///< The creative's media type.
    std::string clickTrackingUrl;
    std::string assetUrl;  ///< The creative's identifier.
};

/// The creatives of a banner.
class BannerAssetCollection : public Object {
    HALVERN_OBJECT(BannerAssetCollection)

    std::string standardBannerUrl;  ///< For banner widths up to 700.
    std::string ipadBannerUrl;      ///< For wider banners.
};

/// The creative of an embedded square.
class EmbeddedSquareAssetCollection : public Object {
    HALVERN_OBJECT(EmbeddedSquareAssetCollection)

    std::string videoUrl;
};

/// The creatives of an interstitial or a rewarded ad: its host page and its video.
class VideoAssetCollection : public Object {
    HALVERN_OBJECT(VideoAssetCollection)

    std::string htmlUrl;
    std::string videoUrl;
};

/// What every ad of a queue reply says about the promoted app.
class QueueResponseElement : public Object {
    HALVERN_OBJECT(QueueResponseElement)

    std::string appId;  ///< The promoted app's package name.
    std::string appStoreProductPageId;
    std::string alternativeClickUrl;
    std::string appName;
    std::string clickUrl;
    std::string impressionUrl;
    std::string mediaType;
};

/// A banner of a queue reply.
class BannerQueueResponseElement : public QueueResponseElement {
    HALVERN_OBJECT(BannerQueueResponseElement)

    std::shared_ptr<BannerAssetCollection> assets;
};

/// An embedded square of a queue reply.
class EmbeddedSquareQueueResponseElement : public QueueResponseElement {
    HALVERN_OBJECT(EmbeddedSquareQueueResponseElement)

    std::shared_ptr<EmbeddedSquareAssetCollection> assets;
};

/// An interstitial of a queue reply.
class InterstitialQueueResponseElement : public QueueResponseElement {
    HALVERN_OBJECT(InterstitialQueueResponseElement)

    std::shared_ptr<VideoAssetCollection> assets;
};

/// A rewarded ad of a queue reply.
class RewardedQueueResponseElement : public QueueResponseElement {
    HALVERN_OBJECT(RewardedQueueResponseElement)

    std::shared_ptr<VideoAssetCollection> assets;
};

/// The ads of a queue reply, by unit.
class QueueAdUnits : public Object {
    HALVERN_OBJECT(QueueAdUnits)

    std::vector<std::shared_ptr<BannerQueueResponseElement>> banners;
    std::vector<std::shared_ptr<InterstitialQueueResponseElement>> interstitials;
    std::vector<std::shared_ptr<RewardedQueueResponseElement>> rewarded;
    std::vector<std::shared_ptr<EmbeddedSquareQueueResponseElement>> embeddedSquares;
};

/// The body of an "api/queue" reply.
class QueueResponse : public Object {
    HALVERN_OBJECT(QueueResponse)

    std::string appId;  ///< The application the server answered for.
    std::shared_ptr<QueueAdUnits> queueAdUnits;
};

}  // namespace Halvern::CrossPromo::Tovix
