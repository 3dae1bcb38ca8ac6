#pragma once

namespace Engine {

/// What one pointer does this frame as far as the world (not the user interface) is concerned; see
/// `EventSystem::SetWorldPointerHandler`. Each tracked pointer gets exactly one phase per frame.
enum class WorldPointerPhase {
    Down,     ///< Went down this frame over no user-interface object: the press belongs to the world.
    Held,     ///< Still down after a world `Down` (sent every frame until `Up`, moved or not).
    Up,       ///< Released after a world `Down`, wherever it is now.
    Hover,    ///< Not pressing and over no user-interface object (the mouse only: a finger always presses).
    Blocked,  ///< Over a user-interface object, or pressing where the press went to one: the world sees nothing.
};

}  // namespace Engine
