/*
 * Makes the parts of the 3D scenes: materials, mesh objects, canvases standing in the world,
 * cameras that draw into a texture, and a component that poses the main camera. The functions that
 * add objects create a child of the given parent and place it in that parent's space.
 */
#include "app/SceneWorld.h"

#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RenderMode.h"
#include "engine/world/Camera.h"
#include "engine/world/MeshFilter.h"
#include "engine/world/MeshRenderer.h"

namespace App::SceneWorld {

std::shared_ptr<Engine::Material> Flat(Engine::Color color, bool transparent)
{
    auto material = std::make_shared<Engine::Material>("Unlit/Color");
    material->SetColor(color);
    if (transparent) material->renderQueue = 3000;
    return material;
}

Engine::GameObject& AddShape(Engine::GameObject& parent, std::string name, std::shared_ptr<Engine::Mesh> mesh,
                             std::shared_ptr<Engine::Material> material, Engine::Vector3 position)
{
    Engine::GameObject& shape = parent.CreateChild(std::move(name));
    shape.transform().SetLocalPosition(position);
    shape.AddComponent<Engine::MeshFilter>().sharedMesh = std::move(mesh);
    shape.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({std::move(material)});
    return shape;
}

Engine::Canvas& AddWorldCanvas(Engine::GameObject& parent, std::string name, Engine::Vector2 size,
                               Engine::Vector3 position, float unitsPerMetre)
{
    Engine::GameObject& object = parent.CreateChild(std::move(name));
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    Engine::RectTransform& rect = canvas.rectTransform();
    // Size and scale cancel out, so the canvas keeps its world size while its contents are laid
    // out in finer units. A 2 x 3 canvas at 100 units per metre becomes 200 x 300 canvas units
    // scaled by 0.01. `unitsPerMetre` must not be 0, as the next line divides by it.
    rect.SetSizeDelta({size.x * unitsPerMetre, size.y * unitsPerMetre});
    rect.SetLocalScale(Engine::Vector3::one * (1.0f / unitsPerMetre));
    rect.SetLocalPosition(position);
    return canvas;
}

std::shared_ptr<Engine::RenderTexture> AddStudioCamera(Engine::GameObject& parent, std::string name,
                                                       Engine::Vector3 position, int layer, float halfHeight,
                                                       float farClip, Engine::Vector2 pixels)
{
    auto texture = std::make_shared<Engine::RenderTexture>(static_cast<int>(pixels.x), static_cast<int>(pixels.y), 16);
    Engine::GameObject& eye = parent.CreateChild(std::move(name));
    eye.transform().SetLocalPosition(position);
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = halfHeight;
    camera.clearFlags = Engine::CameraClearFlags::SolidColor;
    // Alpha 0 leaves the texture clear where nothing is drawn, so the screen behind the raw image
    // shows there.
    camera.backgroundColor = {0, 0, 0, 0};
    // The mask holds one bit per layer: layer 13 gives 1 << 13, or 8192.
    camera.cullingMask = 1 << layer;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = farClip;
    camera.targetTexture = texture;
    return texture;
}

void CameraPose::OnEnable()
{
    // The pose is set in world space, so the place of the stage's root does not shift it. Without
    // a main camera nothing happens, and the next try is when the object comes on again.
    if (Engine::Camera* camera = Engine::Camera::main()) {
        camera->transform().SetPosition(position);
        camera->transform().SetRotation(rotation);
    }
}

}  // namespace App::SceneWorld
