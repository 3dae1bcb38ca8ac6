/*
 * Looks the connector's three services up in the running framework each time it is called.
 */
#include "monetization/crosspromo/tovix/TovixServices.h"

#include "framework/core/Core.h"
#include "framework/services/advertising/IAdvertisingIdService.h"
#include "framework/services/metadata/IApplicationMetadataService.h"
#include "framework/services/privacy/IConsentService.h"

namespace Halvern::CrossPromo::Tovix {

TovixServices TovixServices::FromCore()
{
    // Filled by position, so the order must match the fields of `TovixServices`.
    return {Core::GetService<Privacy::IConsentService>(), Core::GetService<AdvertisingId::IAdvertisingIdService>(),
            Core::GetService<Metadata::IApplicationMetadataService>()};
}

}  // namespace Halvern::CrossPromo::Tovix
