#pragma once

#include <cstdint>
#include <string>

#include "monetization/crosspromo/IAdSignature.h"

namespace Halvern::CrossPromo::Tovix {

/// The ad server's store-attribution signature of a promoted app. The connector never asks the server for one, so
/// the one it hands out is empty. A plain value.
class SignResponse final : public IAdSignature {
public:
    std::string promotedAppId;
    std::string promotingAppId;
    std::string nonce;
    std::string signature;
    std::uint16_t campaignId = 0;
    std::int64_t timestamp = 0;

    [[nodiscard]] std::string Signature() const override { return signature; }
    [[nodiscard]] std::string Nonce() const override { return nonce; }
    [[nodiscard]] std::int64_t Timestamp() const override { return timestamp; }
    [[nodiscard]] std::uint16_t CampaignId() const override { return campaignId; }
    [[nodiscard]] std::string PromotedAppId() const override { return promotedAppId; }
    [[nodiscard]] std::string PromotingAppId() const override { return promotingAppId; }
};

}  // namespace Halvern::CrossPromo::Tovix
