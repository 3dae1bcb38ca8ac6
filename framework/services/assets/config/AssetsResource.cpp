/*
 * Chooses which variant of a configured resource a caller gets, by a list of default names or by
 * one exact name. Both look-ups walk the list that GetVariants builds, so they share its null
 * filtering and its configuration order. A look-up that finds nothing throws instead of returning
 * null.
 */
#include "framework/services/assets/config/AssetsResource.h"

#include <algorithm>

#include "framework/services/assets/AssetsArgumentError.h"

namespace Halvern::Assets::Config {

std::vector<std::shared_ptr<AssetsResourceVariant>> AssetsResource::GetVariants() const
{
    std::vector<std::shared_ptr<AssetsResourceVariant>> found;
    // Nulls can only come from an in-place patch of the data; a look-up skips them rather than fail.
    if (HasVariants()) {
        // The pointer itself is the predicate, so nulls are left out. A list holding only nulls
        // still counts as having variants: the result is then empty, without falling back to the
        // default variant.
        std::copy_if(variants.begin(), variants.end(), std::back_inserter(found), [](const auto& v) { return v; });
    } else if (defaultVariant) {
        found.push_back(defaultVariant);
    }
    return found;
}

std::shared_ptr<AssetsResourceVariant> AssetsResource::GetVariant(const std::vector<std::string>& defaultVariants) const
{
    if (!HasVariants() && defaultVariant) return defaultVariant;
    // Configuration order decides, not the order of the default variants.
    for (const std::shared_ptr<AssetsResourceVariant>& variant : GetVariants()) {
        // With variants "hd", "sd" and defaults "sd", "hd", the first pass finds "hd" in the
        // defaults and returns it.
        if (std::find(defaultVariants.begin(), defaultVariants.end(), variant->identifier) != defaultVariants.end()) {
            return variant;
        }
    }
    throw AssetsArgumentError("Resource with identifier \"" + identifier +
                              "\" contains at least one variant. None from default variants were found. Use "
                              "GetVariant with variantName instead.");
}

std::shared_ptr<AssetsResourceVariant> AssetsResource::GetVariant(std::string_view variantIdentifier) const
{
    for (const std::shared_ptr<AssetsResourceVariant>& variant : GetVariants()) {
        if (variant->identifier == variantIdentifier) return variant;
    }
    throw AssetsArgumentError("Variant with identifier \"" + std::string(variantIdentifier) +
                              "\" does not exist in \"" + identifier + "\" resource.");
}

void AssetsResource::OnDeserialization(const Object* /*sender*/)
{
    if (!defaultVariant) defaultVariant = std::make_shared<AssetsResourceVariant>();
    std::erase(variants, nullptr);
}

}  // namespace Halvern::Assets::Config
