#pragma once

namespace Engine {

/// Whether a physics query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< As `Physics::queriesHitTriggers` says.
    Ignore,     ///< Never.
    Collide,    ///< Always.
};

}  // namespace Engine
