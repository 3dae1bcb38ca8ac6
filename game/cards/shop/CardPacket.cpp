/*
 * Dresses one pack model as a given pack. SetPacketMetaData picks a material path by the current
 * look, has PackMaterial turn it into a material, and hands that to the child renderers whose
 * object names IsFace accepts. A material built from a texture goes into the resource registry
 * under its path, so models showing the same pack share it.
 */
#include "game/cards/shop/CardPacket.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/runtime/TextCase.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"
#include "engine/world/Texture2D.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

namespace {

// The material at `path`: one registered there, else one of the standard shader showing the texture there (made once
// and registered for the run); none when neither exists.
std::shared_ptr<Engine::Material> PackMaterial(const std::string& path)
{
    if (path.empty()) return nullptr;
    // The material lookup comes first, so one registered at the end of this function is found here
    // on the next call and is not built twice.
    if (std::shared_ptr<Engine::Material> known = Engine::Resources::Load<Engine::Material>(path)) return known;
    std::shared_ptr<Engine::Texture2D> texture = Engine::Resources::Load<Engine::Texture2D>(path);
    if (!texture) return nullptr;
    auto material = std::make_shared<Engine::Material>();
    material->name = path;
    material->SetMainTexture(texture);
    Engine::Resources::Register<Engine::Material>(path, material);
    return material;
}

bool IsFace(const std::string& name)
{
    return std::find(std::begin(CardPacket::kFaceNames), std::end(CardPacket::kFaceNames), name) !=
           std::end(CardPacket::kFaceNames);
}

}  // namespace

void CardPacket::SetPacketMetaData(const std::shared_ptr<CardPackMetaData>& data, bool showPackName)
{
    // Stored before the null check, so passing no pack clears the field while the faces and the
    // label keep their earlier look.
    metaData = data;
    if (!data) {
        Engine::Debug::LogError("CardPacket: no pack to show on \"" + gameObject().name + "\".", this);
        return;
    }
    const std::string& path = internal::IsAlternativeCards() ? data->packetMaterialAlt : data->packetMaterial;
    const std::shared_ptr<Engine::Material> material = PackMaterial(path);
    if (!material) {
        Engine::Debug::LogWarning("CardPacket: pack \"" + data->id + "\" has no material \"" + path + "\".", this);
    } else {
        for (Engine::Renderer* renderer : gameObject().GetComponentsInChildren<Engine::Renderer>(true)) {
            if (IsFace(renderer->gameObject().name)) renderer->SetMaterial(material);
        }
    }
    // A missing material does not stop the label: with the name shown, an id "gold" reads "GOLD"
    // with "PACK" on the line below.
    if (Engine::Text* label = packNameLabel.Get())
        label->text = showPackName ? Engine::TextCase::ToUpperInvariant(data->id) + "\nPACK" : std::string();
}

}  // namespace Game
