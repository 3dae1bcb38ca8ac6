/*
 * Registers the module's types with the reflection registry under fixed string names, which is how
 * the service later makes its targets and finds its waterfall source. One callback passes a single
 * registrar through every group in turn: the ad unit enum, the interfaces and their
 * implementations, the configuration types, the Tovix types and finally the service. An interface
 * or base that belongs to this module is registered ahead of the classes here that name it. The
 * strings stand apart from the C++ names, so renaming a class or member leaves them unchanged.
 */
#include "monetization/crosspromo/CrossPromoTypes.h"

#include "framework/core/config/ConfigNode.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/services/advertising/IAdvertisingIdService.h"
#include "framework/services/assets/IAssetsService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/privacy/IConsentService.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/CrossPromoService.h"
#include "monetization/crosspromo/DefaultClickTarget.h"
#include "monetization/crosspromo/DefaultImpressionTarget.h"
#include "monetization/crosspromo/EditorAdFilter.h"
#include "monetization/crosspromo/IAdFilter.h"
#include "monetization/crosspromo/IClickTarget.h"
#include "monetization/crosspromo/IImpressionTarget.h"
#include "monetization/crosspromo/IWaterfallsSource.h"
#include "monetization/crosspromo/LocalAdFilter.h"
#include "monetization/crosspromo/RedirectAndOpenStoreClickTarget.h"
#include "monetization/crosspromo/configuration/AdUnitConfiguration.h"
#include "monetization/crosspromo/configuration/CrossPromoConfigNode.h"
#include "monetization/crosspromo/tovix/TovixTypes.h"

namespace Halvern::CrossPromo {

// Holds no guard of its own against a second call: `RegisterModule` gets the module name together
// with the callback, and a repeated call doing nothing rests on that.
void RegisterCrossPromoTypes()
{
    Utility::ReflectionUtility::RegisterModule(kCrossPromoModuleName, [](TypeRegistrar& types) {
        types.Add<AdUnit>("Halvern.CrossPromo.AdUnit")
            .Enumerator("EmbeddedSquare", AdUnit::EmbeddedSquare)
            .Enumerator("Banner", AdUnit::Banner)
            .Enumerator("Interstitial", AdUnit::Interstitial)
            .Enumerator("Rewarded", AdUnit::Rewarded);
        // Adds the interface alone. A start looks its source up by the full type name in the
        // settings, so a source class needs a registration of its own; a name that makes no source
        // leaves the service uninitialized.
        types.Add<IWaterfallsSource>("Halvern.CrossPromo.IWaterfallsSource");
        types.Add<IImpressionTarget>("Halvern.CrossPromo.IImpressionTarget");
        types.Add<IClickTarget>("Halvern.CrossPromo.IClickTarget");
        types.Add<IAdFilter>("Halvern.CrossPromo.IAdFilter");
        // The service makes every registered target, so a class added with
        // `Interface<IImpressionTarget>()` joins the walk without further wiring. The order of
        // these lines does not decide who is asked first, because the service sorts by
        // `Priority()`: `DefaultClickTarget`, with -1000, comes after any click target with a
        // higher value, wherever it is registered.
        types.Add<DefaultImpressionTarget>("Halvern.CrossPromo.DefaultImpressionTarget").Interface<IImpressionTarget>();
        types.Add<RedirectAndOpenStoreClickTarget>("Halvern.CrossPromo.RedirectAndOpenStoreClickTarget")
            .Interface<IClickTarget>();
        types.Add<DefaultClickTarget>("Halvern.CrossPromo.DefaultClickTarget").Interface<IClickTarget>();
        // Registering both filters selects neither: the service takes its filter through its
        // constructor.
        types.Add<LocalAdFilter>("Halvern.CrossPromo.LocalAdFilter").Interface<IAdFilter>();
        types.Add<EditorAdFilter>("Halvern.CrossPromo.EditorAdFilter").Interface<IAdFilter>();

        types.Add<EmbeddedSquareBehaviourOnClick>("Halvern.CrossPromo.EmbeddedSquareBehaviourOnClick")
            .Enumerator("DoNothing", EmbeddedSquareBehaviourOnClick::DoNothing)
            .Enumerator("ShowNextVideo", EmbeddedSquareBehaviourOnClick::ShowNextVideo)
            .Enumerator("Hide", EmbeddedSquareBehaviourOnClick::Hide);
        types.Add<AdUnitConfiguration>("Halvern.CrossPromo.AdUnitConfiguration")
            .Field("defaultPlacementIdentifier", &AdUnitConfiguration::defaultPlacementIdentifier)
            .Field("adsDownloadedInAdvance", &AdUnitConfiguration::adsDownloadedInAdvance);
        // Of the four unit configurations, this one alone registers a field of its own; the next
        // three add just the link to the base, which carries the two shared fields.
        types.Add<EmbeddedSquareAdUnitConfiguration>("Halvern.CrossPromo.EmbeddedSquareAdUnitConfiguration")
            .Base<AdUnitConfiguration>()
            .Field("behaviourOnClick", &EmbeddedSquareAdUnitConfiguration::behaviourOnClick);
        types.Add<BannerAdUnitConfiguration>("Halvern.CrossPromo.BannerAdUnitConfiguration")
            .Base<AdUnitConfiguration>();
        types.Add<InterstitialConfiguration>("Halvern.CrossPromo.InterstitialConfiguration")
            .Base<AdUnitConfiguration>();
        types.Add<RewardedConfiguration>("Halvern.CrossPromo.RewardedConfiguration").Base<AdUnitConfiguration>();
        types.Add<CrossPromoConfigNode>("Halvern.CrossPromo.CrossPromoConfigNode")
            .Base<Config::ConfigNode>()
            .Field("waterfallsSource", &CrossPromoConfigNode::waterfallsSource)
            .Field("embeddedSquareConfiguration", &CrossPromoConfigNode::embeddedSquareConfiguration)
            .Field("bannerConfiguration", &CrossPromoConfigNode::bannerConfiguration)
            .Field("interstitialConfiguration", &CrossPromoConfigNode::interstitialConfiguration)
            .Field("rewardedConfiguration", &CrossPromoConfigNode::rewardedConfiguration)
            .Field("iosSchemaTranslationUrl", &CrossPromoConfigNode::iosSchemaTranslationUrl)
            .Field("maximumConcurrentDownloads", &CrossPromoConfigNode::maximumConcurrentDownloads)
            .Field("storeWebHost", &CrossPromoConfigNode::storeWebHost);
        Tovix::RegisterTovixTypes(types);

        // The asset service is the one listed as required, since creatives are downloaded through
        // it. The other three appear in the ordering list alone, which settles when this service
        // starts.
        types.Add<CrossPromoService>("Halvern.CrossPromo.CrossPromoService")
            .Interface<ICoreService>()
            .Attribute(ServiceIdentifyingTypeAttribute())
            .Attribute(RequiredServicesAttribute::Of<Assets::IAssetsService>())
            .Attribute(
                InitializeAfterServicesAttribute::Of<Privacy::IConsentService, AdvertisingId::IAdvertisingIdService,
                                                     Metadata::IApplicationMetadataService>());
    });
}

}  // namespace Halvern::CrossPromo
