#pragma once

#include <cstdint>
#include <string>

namespace Halvern::CrossPromo {

/// A store-attribution signature of a promoted app, as a waterfall source hands it out. Nothing in this program asks
/// for one. Read-only.
class IAdSignature {
public:
    virtual ~IAdSignature() = default;

    [[nodiscard]] virtual std::string Signature() const = 0;
    [[nodiscard]] virtual std::string Nonce() const = 0;
    [[nodiscard]] virtual std::int64_t Timestamp() const = 0;
    [[nodiscard]] virtual std::uint16_t CampaignId() const = 0;
    [[nodiscard]] virtual std::string PromotedAppId() const = 0;
    [[nodiscard]] virtual std::string PromotingAppId() const = 0;
};

}  // namespace Halvern::CrossPromo
