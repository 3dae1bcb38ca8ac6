#pragma once

namespace Game {

/// Something that saves its state and loads it back.
class ISaveLoad {
public:
    virtual ~ISaveLoad() = default;

    /// Store the current state.
    virtual void Save() = 0;
    /// Take the stored state back.
    virtual void Load() = 0;
};

}  // namespace Game
