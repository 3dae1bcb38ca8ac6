#pragma once

#include <memory>

#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/IAdUnitController.h"
#include "monetization/crosspromo/IAdUnitHost.h"

namespace Halvern::CrossPromo {

/// Return the program's controller of `adUnit`, served by `host` (which outlives it): the unit's own controller.
/// The program's service makes its four controllers here. Null for a value outside the four units.
[[nodiscard]] std::unique_ptr<IAdUnitController> MakeUnitController(AdUnit adUnit, IAdUnitHost& host);

}  // namespace Halvern::CrossPromo
