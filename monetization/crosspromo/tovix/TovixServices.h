#pragma once

#include <memory>

namespace Halvern::Privacy {
class IConsentService;
}
namespace Halvern::AdvertisingId {
class IAdvertisingIdService;
}
namespace Halvern::Metadata {
class IApplicationMetadataService;
}

namespace Halvern::CrossPromo::Tovix {

/// The framework services the connector reads, each null when the program runs none. A plain value.
struct TovixServices {
    std::shared_ptr<Privacy::IConsentService> consent;                    ///< Whether the identifier may be sent.
    std::shared_ptr<AdvertisingId::IAdvertisingIdService> advertisingId;  ///< The identifier itself.
    std::shared_ptr<Metadata::IApplicationMetadataService> metadata;      ///< The store identifier of the app.

    /// Return the services running in the framework (`Core::GetService`). Main thread.
    [[nodiscard]] static TovixServices FromCore();
};

}  // namespace Halvern::CrossPromo::Tovix
