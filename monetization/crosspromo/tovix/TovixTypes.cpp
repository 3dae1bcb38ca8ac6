/*
 * Describes the connector's types to the framework's type registry: the settings node, the JSON
 * records of the requests and the reply, and the two classes offered through interfaces. Each
 * field pairs a text name with a member pointer, and the serializer maps the records through these
 * pairs. A new member of a record therefore needs its line here before it can travel.
 */
#include "monetization/crosspromo/tovix/TovixTypes.h"

#include "framework/core/config/ConfigNode.h"
#include "framework/core/config/IVersionedConfigNode.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "monetization/crosspromo/IImpressionTarget.h"
#include "monetization/crosspromo/IWaterfallsSource.h"
#include "monetization/crosspromo/tovix/TovixConfigNode.h"
#include "monetization/crosspromo/tovix/TovixImpressionTarget.h"
#include "monetization/crosspromo/tovix/TovixWaterfallSource.h"
#include "monetization/crosspromo/tovix/TovixWireRecords.h"

namespace Halvern::CrossPromo::Tovix {

void RegisterTovixTypes(TypeRegistrar& types)
{
    // The quoted names are data: renaming a C++ member leaves them alone, while changing a string
    // changes the name a stored or patched setting must use. Fields that the connector does not
    // read are registered too, which is how the node carries them.
    types.Add<TovixConfigNode>("Halvern.CrossPromo.Tovix.TovixConfigNode")
        .Base<Config::ConfigNode>()
        .Interface<Config::IVersionedConfigNode>()
        .Field("serviceUrl", &TovixConfigNode::serviceUrl)
        .Field("appStoreId", &TovixConfigNode::appStoreId)
        .Field("useDifferentAppIdInEditor", &TovixConfigNode::useDifferentAppIdInEditor)
        .Field("applicationIdentifier", &TovixConfigNode::applicationIdentifier)
        .Field("editorIdfa", &TovixConfigNode::editorIdfa)
        .Field("bannerHtmlContainer", &TovixConfigNode::bannerHtmlContainer)
        .Field("queryForBanners", &TovixConfigNode::queryForBanners)
        .Field("queryForEmbeddedSquare", &TovixConfigNode::queryForEmbeddedSquare)
        .Field("queryForInterstitials", &TovixConfigNode::queryForInterstitials)
        .Field("queryForRewarded", &TovixConfigNode::queryForRewarded);

    // Body of the queue request, filled by `TovixWaterfallSource`. `adUnits` is a list of names
    // such as "banner" and "video", one for each unit the settings ask for.
    types.Add<QueuePayload>("Halvern.CrossPromo.Tovix.QueuePayload")
        .Field("idfa", &QueuePayload::idfa)
        .Field("idfv", &QueuePayload::idfv)
        .Field("appId", &QueuePayload::appId)
        .Field("regionCode", &QueuePayload::regionCode)
        .Field("deviceLanguage", &QueuePayload::deviceLanguage)
        .Field("adUnits", &QueuePayload::adUnits);
    // Body of the event that `TovixImpressionTarget` posts. `promotedAppType` carries the ad's
    // media type, and `assetUrl` its creation identifier.
    types.Add<EventPayload>("Halvern.CrossPromo.Tovix.EventPayload")
        .Field("idfa", &EventPayload::idfa)
        .Field("idfv", &EventPayload::idfv)
        .Field("appId", &EventPayload::appId)
        .Field("eventType", &EventPayload::eventType)
        .Field("adUnitType", &EventPayload::adUnitType)
        .Field("promotedAppName", &EventPayload::promotedAppName)
        .Field("promotedAppId", &EventPayload::promotedAppId)
        .Field("promotedAppType", &EventPayload::promotedAppType)
        .Field("clickTrackingUrl", &EventPayload::clickTrackingUrl)
        .Field("assetUrl", &EventPayload::assetUrl);

    // The reply's records start here, with the creatives of each kind of ad. A banner has two
    // addresses, and the width of the supported banner decides which one is used.
    types.Add<BannerAssetCollection>("Halvern.CrossPromo.Tovix.BannerAssetCollection")
        .Field("standardBannerUrl", &BannerAssetCollection::standardBannerUrl)
        .Field("ipadBannerUrl", &BannerAssetCollection::ipadBannerUrl);
    types.Add<EmbeddedSquareAssetCollection>("Halvern.CrossPromo.Tovix.EmbeddedSquareAssetCollection")
        .Field("videoUrl", &EmbeddedSquareAssetCollection::videoUrl);
    types.Add<VideoAssetCollection>("Halvern.CrossPromo.Tovix.VideoAssetCollection")
        .Field("htmlUrl", &VideoAssetCollection::htmlUrl)
        .Field("videoUrl", &VideoAssetCollection::videoUrl);
    // The part that the four element types below share. A field added here belongs to all four
    // through `Base`, but reaches an ad only if `EntryOf` copies it.
    types.Add<QueueResponseElement>("Halvern.CrossPromo.Tovix.QueueResponseElement")
        .Field("appId", &QueueResponseElement::appId)
        .Field("appStoreProductPageId", &QueueResponseElement::appStoreProductPageId)
        .Field("alternativeClickUrl", &QueueResponseElement::alternativeClickUrl)
        .Field("appName", &QueueResponseElement::appName)
        .Field("clickUrl", &QueueResponseElement::clickUrl)
        .Field("impressionUrl", &QueueResponseElement::impressionUrl)
        .Field("mediaType", &QueueResponseElement::mediaType);
    // `assets` is registered on each derived element and not on the base, because its record
    // differs by unit: banners have two sizes, squares a single video.
    types.Add<BannerQueueResponseElement>("Halvern.CrossPromo.Tovix.BannerQueueResponseElement")
        .Base<QueueResponseElement>()
        .Field("assets", &BannerQueueResponseElement::assets);
    types.Add<EmbeddedSquareQueueResponseElement>("Halvern.CrossPromo.Tovix.EmbeddedSquareQueueResponseElement")
        .Base<QueueResponseElement>()
        .Field("assets", &EmbeddedSquareQueueResponseElement::assets);
    types.Add<InterstitialQueueResponseElement>("Halvern.CrossPromo.Tovix.InterstitialQueueResponseElement")
        .Base<QueueResponseElement>()
        .Field("assets", &InterstitialQueueResponseElement::assets);
    types.Add<RewardedQueueResponseElement>("Halvern.CrossPromo.Tovix.RewardedQueueResponseElement")
        .Base<QueueResponseElement>()
        .Field("assets", &RewardedQueueResponseElement::assets);
    // These list names differ from the unit names in the request: a unit asked for as "video"
    // comes back under "embeddedSquares".
    types.Add<QueueAdUnits>("Halvern.CrossPromo.Tovix.QueueAdUnits")
        .Field("banners", &QueueAdUnits::banners)
        .Field("interstitials", &QueueAdUnits::interstitials)
        .Field("rewarded", &QueueAdUnits::rewarded)
        .Field("embeddedSquares", &QueueAdUnits::embeddedSquares);
    // The root of the reply, which `ProcessQueueResponse` deserializes. A reply without
    // `queueAdUnits` is read as four empty lists.
    types.Add<QueueResponse>("Halvern.CrossPromo.Tovix.QueueResponse")
        .Field("appId", &QueueResponse::appId)
        .Field("queueAdUnits", &QueueResponse::queueAdUnits);

    // Both classes are registered without fields: their working state is set up in `Initialize`,
    // not loaded.
    types.Add<TovixWaterfallSource>("Halvern.CrossPromo.Tovix.TovixWaterfallSource").Interface<IWaterfallsSource>();
    types.Add<TovixImpressionTarget>("Halvern.CrossPromo.Tovix.TovixImpressionTarget").Interface<IImpressionTarget>();
}

}  // namespace Halvern::CrossPromo::Tovix
