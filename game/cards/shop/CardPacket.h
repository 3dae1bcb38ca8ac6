#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace Game {

class CardPackMetaData;

/// One pack model: a shelf's pack, a booster of the box, the pack being opened. `SetPacketMetaData` gives it a pack:
/// the pack's material on the model's faces and, when asked, its name on the label. Main thread.
class CardPacket : public Engine::Behaviour {
public:
    /// The names of the renderers, among the model's children, that show the pack's material.
    static constexpr const char* kFaceNames[] = {"Base", "Top", "Front", "Left", "Right"};

    Engine::Ref<Engine::Text> packNameLabel;     ///< The name on the pack; may be none.
    std::shared_ptr<CardPackMetaData> metaData;  ///< The pack shown; none until set.

    /// Store `data`; each face renderer below this object gets `data.packetMaterialAlt` in the alternative look
    /// (remote "isAlternativecards"), else `data.packetMaterial`; the label reads the id in upper case and "\nPACK"
    /// when `showPackName`, else nothing. A material path names a registered material or a texture, which a
    /// material of the standard shader then shows; one that loads neither leaves the faces as they are (logged).
    void SetPacketMetaData(const std::shared_ptr<CardPackMetaData>& data, bool showPackName);
};

}  // namespace Game
