#pragma once

#include <memory>

#include "engine/Behaviour.h"

namespace Game {

class CardMetaData;

/// Attaches a card design to a scene object (scene data); no behaviour of its own. Main thread.
class CardMetaDataComponent final : public Engine::Behaviour {
public:
    std::shared_ptr<CardMetaData> cardMetaData;  ///< The design, shared with the catalogue.
};

}  // namespace Game
