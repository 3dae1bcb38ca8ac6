#pragma once

#include <stdexcept>

namespace Halvern::Assets {

/// A resource, variant or server address that the asset configuration cannot give: an unknown resource or variant
/// name, a resource with variants of which none is among the default variants, an empty server address. Raised to
/// the caller with the exact message (`what()`); every other asset failure is a status code, never this.
class AssetsArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Halvern::Assets
