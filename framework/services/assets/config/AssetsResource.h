#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/json/IDeserializationCallback.h"
#include "framework/core/reflection/Object.h"
#include "framework/services/assets/config/AssetsResourceVariant.h"

namespace Halvern::Assets::Config {

/// One configured resource: the name callers ask for, and its variants. A resource without a list of variants has
/// exactly one, `defaultVariant`. After reading from JSON neither `defaultVariant` nor an element of `variants` is
/// null (a null in the data becomes a fresh default variant or is dropped). Main thread.
class AssetsResource : public Object, public Serialization::Json::IDeserializationCallback {
    HALVERN_OBJECT(AssetsResource)

    std::string identifier;  ///< The name callers ask for; also its folder in the cache ("AssetBundles/" + it).
    /// The only variant of a resource whose `variants` is empty.
    std::shared_ptr<AssetsResourceVariant> defaultVariant = std::make_shared<AssetsResourceVariant>();
    std::vector<std::shared_ptr<AssetsResourceVariant>> variants;  ///< The variants, in configuration order.

    /// Return `identifier`.
    [[nodiscard]] const std::string& Identifier() const { return identifier; }
    /// Return `variants`.
    [[nodiscard]] const std::vector<std::shared_ptr<AssetsResourceVariant>>& Variants() const { return variants; }
    /// Return whether the resource has a list of variants.
    [[nodiscard]] bool HasVariants() const { return !variants.empty(); }
    /// Return `variants` when there are any, else `defaultVariant` alone. No element is null.
    [[nodiscard]] std::vector<std::shared_ptr<AssetsResourceVariant>> GetVariants() const;
    /// Return the variant chosen by `defaultVariants` (the asset service's list): `defaultVariant` for a resource
    /// without variants; otherwise the first of `variants`, in configuration order, whose identifier is in the list.
    /// Raise `AssetsArgumentError` "Resource with identifier \"<id>\" contains at least one variant. None from
    /// default variants were found. Use GetVariant with variantName instead." when none is. Never null.
    [[nodiscard]] std::shared_ptr<AssetsResourceVariant> GetVariant(
        const std::vector<std::string>& defaultVariants) const;
    /// Return the first variant (of `GetVariants()`) with this identifier (exact comparison); raise
    /// `AssetsArgumentError` "Variant with identifier \"<name>\" does not exist in \"<id>\" resource." when there
    /// is none. Never null.
    [[nodiscard]] std::shared_ptr<AssetsResourceVariant> GetVariant(std::string_view variantIdentifier) const;

    /// Replace a null `defaultVariant` by a fresh one and drop null variants, so that no look-up meets a null.
    void OnDeserialization(const Object* sender) override;
};

}  // namespace Halvern::Assets::Config
