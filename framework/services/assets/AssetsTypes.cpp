/*
 * Describes the asset configuration records and the cache's sidecar record to the type registry,
 * pairing each text name with a member pointer. The configuration nests: the node has resources, a
 * resource has variants, and both the node and a variant have a field for server settings.
 */
#include "framework/services/assets/AssetsTypes.h"

#include "framework/core/config/ConfigNode.h"
#include "framework/core/json/IDeserializationCallback.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/services/assets/AssetMetadata.h"
#include "framework/services/assets/config/AssetsConfig.h"
#include "framework/services/assets/config/AssetsConfigNode.h"
#include "framework/services/assets/config/AssetsResource.h"
#include "framework/services/assets/config/AssetsResourceVariant.h"
#include "framework/services/assets/config/AssetsServerConfig.h"

namespace Halvern::Assets {

void RegisterAssetsTypes(TypeRegistrar& types)
{
    using namespace Config;

    types.Add<AssetsServerConfig>("Halvern.Assets.Config.AssetsServerConfig")
        .ValueType()
        .Field("url", &AssetsServerConfig::url);
    // `DownloadRequest` is run-time state: not a field.
    types.Add<AssetsResourceVariant>("Halvern.Assets.Config.AssetsResourceVariant")
        .Field("identifier", &AssetsResourceVariant::identifier)
        .Field("resourceName", &AssetsResourceVariant::resourceName)
        .Field("requiredVersion", &AssetsResourceVariant::requiredVersion)
        .Field("serverRelativePath", &AssetsResourceVariant::serverRelativePath)
        .Field("customServerConfig", &AssetsResourceVariant::customServerConfig)
        .Field("streamingAssetsPath", &AssetsResourceVariant::streamingAssetsPath)
        .Field("versionInStreamingAssets", &AssetsResourceVariant::versionInStreamingAssets);
    types.Add<AssetsResource>("Halvern.Assets.Config.AssetsResource")
        .Interface<Serialization::Json::IDeserializationCallback>()
        .Field("identifier", &AssetsResource::identifier)
        .Field("defaultVariant", &AssetsResource::defaultVariant)
        .Field("variants", &AssetsResource::variants);
    types.Add<AssetsConfigNode>("Halvern.Assets.Config.AssetsConfigNode")
        .Base<::Halvern::Config::ConfigNode>()
        .Field("timeout", &AssetsConfigNode::timeout)
        .Field("temporaryResourcesRetention", &AssetsConfigNode::temporaryResourcesRetention)
        .Field("serverConfig", &AssetsConfigNode::serverConfig)
        .Field("resources", &AssetsConfigNode::resources);
    // Adds no fields of its own; what it has comes from the base registered just above.
    types.Add<AssetsConfig>("Halvern.Assets.Config.AssetsConfig").Base<AssetsConfigNode>();

    // Cache writes this record as JSON beside a cached file and reads it back later, so the three
    // names are an on-disk format: after a rename, sidecars already written would no longer match.
    // As an example of its use, a fileVersion of 3 satisfies a required version of 2 or 3, but not
    // 4.
    types.Add<AssetMetadata>("Halvern.Assets.AssetMetadata")
        .ValueType()
        .Field("fileVersion", &AssetMetadata::fileVersion)
        .Field("mimeType", &AssetMetadata::mimeType)
        .Field("fileExtension", &AssetMetadata::fileExtension);
}

}  // namespace Halvern::Assets
