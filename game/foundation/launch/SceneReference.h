#pragma once

#include <string>

namespace Game {

/// A scene named by its path ("Assets/Scenes/<name>.unity" unless registered otherwise), as a scene field holds it.
struct SceneReference {
    std::string scenePath;  ///< The path the scene was registered under; empty: none.
};

}  // namespace Game
