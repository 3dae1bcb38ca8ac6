/*
 * Gives each newly made node its own random editor identifier, stored as the GUID's text.
 */
#include "framework/services/advertising/configuration/AdvertisingIdConfigNode.h"

#include "engine/runtime/Guid.h"

namespace Halvern::AdvertisingId::Configuration {

AdvertisingIdConfigNode::AdvertisingIdConfigNode() : editorAdvertisingId(::Engine::Guid::NewGuid().ToString()) {}

}  // namespace Halvern::AdvertisingId::Configuration
