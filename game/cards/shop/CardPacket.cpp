#include "game/cards/shop/CardPacket.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/runtime/TextCase.h"
#include "engine/world/Material.h"
#include "engine/world/Renderer.h"
#include "game/cards/internal/RemoteSwitches.h"
#include "game/cards/model/CardPackMetaData.h"

namespace Game {

namespace {

bool IsFace(const std::string& name)
{
    return std::find(std::begin(CardPacket::kFaceNames), std::end(CardPacket::kFaceNames), name) !=
           std::end(CardPacket::kFaceNames);
}

}  // namespace

void CardPacket::SetPacketMetaData(const std::shared_ptr<CardPackMetaData>& data, bool showPackName)
{
    metaData = data;
    if (!data) {
        Engine::Debug::LogError("CardPacket: no pack to show on \"" + gameObject().name + "\".", this);
        return;
    }
    const std::string& path = internal::IsAlternativeCards() ? data->packetMaterialAlt : data->packetMaterial;
    const std::shared_ptr<Engine::Material> material = Engine::Resources::Load<Engine::Material>(path);
    if (!material) {
        Engine::Debug::LogWarning("CardPacket: pack \"" + data->id + "\" has no material \"" + path + "\".", this);
    } else {
        for (Engine::Renderer* renderer : gameObject().GetComponentsInChildren<Engine::Renderer>(true)) {
            if (IsFace(renderer->gameObject().name)) renderer->SetMaterial(material);
        }
    }
    if (Engine::Text* label = packNameLabel.Get())
        label->text = showPackName ? Engine::TextCase::ToUpperInvariant(data->id) + "\nPACK" : std::string();
}

}  // namespace Game
