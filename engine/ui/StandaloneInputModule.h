#pragma once

#include "engine/Behaviour.h"

namespace Engine {

/// The standard input module beside an `EventSystem`: turns mouse, touch and key input into UI events. It turns
/// nothing yet; the UI layer builds on it.
class StandaloneInputModule final : public Behaviour {};

}  // namespace Engine
