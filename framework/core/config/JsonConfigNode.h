#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "framework/core/config/IExternalUpdateController.h"
#include "framework/core/config/IExternalUpdateNotifier.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/TypeOf.h"

namespace Halvern::Config {

/// Base of the configuration nodes whose key is their type's full name
/// ("Halvern.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode"): `Config::GetConfigNode<T>()` finds them
/// without being told a key. A plain reference record like every node; patches update it in place and then
/// notify it through `OnContentExternallyUpdated` and `UpdatedExternally`. Main thread.
class JsonConfigNode : public Object, public IExternalUpdateController, public IExternalUpdateNotifier {
    HALVERN_OBJECT(JsonConfigNode)

    JsonConfigNode(const JsonConfigNode&) = delete;
    JsonConfigNode& operator=(const JsonConfigNode&) = delete;
    ~JsonConfigNode() override = default;

    /// Return the configuration key of a node type: its type name (`GetTypeName`).
    [[nodiscard]] static std::string GetConfigKey(const TypeInfo& type);
    /// Return a key given as text, unchanged.
    [[nodiscard]] static std::string GetConfigKey(std::string_view key);
    /// Return the configuration key of the node type T.
    template <class T>
    [[nodiscard]] static std::string GetConfigKey()
    {
        return GetConfigKey(TypeOf<T>());
    }
    /// Return a type's name without its module and version parts: its full name.
    [[nodiscard]] static std::string GetTypeName(const TypeInfo& type);

    /// Return whether patches update this node in place. True here.
    [[nodiscard]] bool WantsExternalUpdates() const override { return true; }
    /// Run `OnContentExternallyUpdated`, then raise `UpdatedExternally`.
    void NotifyUpdatedExternally() override;

    Engine::Event<> UpdatedExternally;  ///< Raised after a patch has updated this node in place.

protected:
    JsonConfigNode() = default;

    /// Handle an in-place update by a patch, before `UpdatedExternally` is raised. Empty here.
    virtual void OnContentExternallyUpdated() {}
};

}  // namespace Halvern::Config
