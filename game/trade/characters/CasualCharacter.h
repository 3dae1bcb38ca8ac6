#pragma once

#include "engine/Behaviour.h"

namespace Game {

/// A walking character of the shop's queue. Its look and animation come with the casual characters of the rewards;
/// for now it only marks the character's root object. Main thread.
class CasualCharacter final : public Engine::Behaviour {};

}  // namespace Game
