#pragma once

namespace Engine {

/// How a rigid body's drawn pose is smoothed between fixed steps. Kept as a setting: the stand-in moves the
/// transform once per fixed step in every mode.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

}  // namespace Engine
