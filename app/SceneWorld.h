#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Material.h"
#include "engine/world/Mesh.h"
#include "engine/world/RenderTexture.h"

namespace App {

/// The pieces the program's 3D scenes are built of: flat-coloured shapes and world-space canvases.
namespace SceneWorld {

/// Return a material of the unlit colour shader in `color`; `transparent` draws it after the opaque ones.
std::shared_ptr<Engine::Material> Flat(Engine::Color color, bool transparent = false);
/// Add a child `name` of `parent` at `position` drawing `mesh` with `material`, and return it.
Engine::GameObject& AddShape(Engine::GameObject& parent, std::string name, std::shared_ptr<Engine::Mesh> mesh,
                             std::shared_ptr<Engine::Material> material, Engine::Vector3 position);
/// Add a world-space canvas `name` under `parent`, `size` world units wide and high at `position`, with
/// `unitsPerMetre` canvas units to a world unit; it takes no taps (taps go to the colliders behind it).
Engine::Canvas& AddWorldCanvas(Engine::GameObject& parent, std::string name, Engine::Vector2 size,
                               Engine::Vector3 position, float unitsPerMetre);

/// Add a camera `name` under `parent` at local `position`, looking along +z, that draws only `layer` orthographically
/// (`halfHeight` world units above and below its centre, out to `farClip`) on a clear ground into a new texture of
/// `pixels`, and return the texture: a studio far off the scene's world, shown on a screen by a raw image.
std::shared_ptr<Engine::RenderTexture> AddStudioCamera(Engine::GameObject& parent, std::string name,
                                                       Engine::Vector3 position, int layer, float halfHeight,
                                                       float farClip, Engine::Vector2 pixels);

/// Puts the scene's main camera at `position` and `rotation` whenever its object comes on (a stage's root, shown by
/// the stage runner), so each stage finds the camera where its world stands whatever the stage before did with it.
class CameraPose final : public Engine::Behaviour {
public:
    Engine::Vector3 position;
    Engine::Quaternion rotation;

protected:
    void OnEnable() override;
};

}  // namespace SceneWorld

}  // namespace App
