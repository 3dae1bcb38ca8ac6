#pragma once

// The framework names its engine-facing types "Halvern.Engine.*", so they live in `Halvern::Engine`. Inside
// namespace Halvern, that namespace hides the engine's own `::Engine` for every `Engine::` written after it, and
// much framework code writes `Engine::Event` or `Engine::Object` meaning the engine. The using-directive below makes
// such a name, when `Halvern::Engine` does not declare it, resolve to the engine's: `Engine::Event` keeps meaning
// `::Engine::Event` wherever this header has been seen. Names that `Halvern::Engine` declares itself
// (`Application`) mean the framework's inside namespace Halvern; write `::Engine::Application` for the engine's.
// Every header that opens `Halvern::Engine` includes this one first.

namespace Engine {
}  // namespace Engine

namespace Halvern::Engine {
using namespace ::Engine;  // NOLINT(google-build-using-namespace): the bridge described above
}  // namespace Halvern::Engine
