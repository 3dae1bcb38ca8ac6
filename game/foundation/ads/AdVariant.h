#pragma once

#include "game/foundation/items/BaseScriptableType.h"

namespace Drosk::Ads {

/// An ad placement: a typed data item whose id (`type`) is the placement id passed to the publisher SDK.
class AdVariant : public Core::BaseScriptableType {};

}  // namespace Drosk::Ads
