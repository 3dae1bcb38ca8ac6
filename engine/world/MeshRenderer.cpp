/*
 * Takes the local bounds from the mesh's stored box, so edited vertices need `RecalculateBounds`
 * to show here.
 */
#include "engine/world/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/world/MeshFilter.h"

namespace Engine {

Bounds MeshRenderer::localBounds() const
{
    const MeshFilter* filter = GetComponent<MeshFilter>();
    return filter != nullptr && filter->sharedMesh ? filter->sharedMesh->bounds : Bounds();
}

}  // namespace Engine
