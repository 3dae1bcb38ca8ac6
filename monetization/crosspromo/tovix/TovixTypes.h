#pragma once

namespace Halvern {
class TypeRegistrar;
}

namespace Halvern::CrossPromo::Tovix {

/// Register the connector's types into cardhaul_crosspromo's module: its configuration node, the wire records the
/// serializer maps, the waterfall source and the impression target. Called from `RegisterCrossPromoTypes`.
void RegisterTovixTypes(TypeRegistrar& types);

}  // namespace Halvern::CrossPromo::Tovix
