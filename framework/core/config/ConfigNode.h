#pragma once

#include <string>

#include "engine/Event.h"
#include "framework/core/config/GoogleSheetsCache.h"
#include "framework/core/config/IExternalUpdateController.h"
#include "framework/core/config/IExternalUpdateNotifier.h"
#include "framework/core/json/IDeserializationCallback.h"
#include "framework/core/reflection/Object.h"

namespace Halvern::Config {

/// Base of the typed configuration nodes that live under a fixed key: a node class names its key (`Key`) and
/// sets its defaults in its constructor; `Config::GetDeserializedPropertyTree<T>(key)` reads it from the
/// sub-tree under that key and patches update it in place.
///
/// Our engine has no data assets (no hide flags, no asset factory, no destroyed assets), so a node is a plain
/// reference record: made by its registered parameterless factory, held in `std::shared_ptr` by whoever uses it
/// and cached by the configuration as `std::weak_ptr`. Every concrete node type must be default-constructible so
/// that it registers that factory. Main thread.
class ConfigNode : public Object,
                   public IExternalUpdateController,
                   public IExternalUpdateNotifier,
                   public Serialization::Json::IDeserializationCallback {
    HALVERN_OBJECT(ConfigNode)

    bool useThisConfig = true;            ///< Editor data: whether the node's own values are in use.
    bool isUpToDateWithConfig = true;     ///< Editor data: cleared when generic data changes.
    GoogleSheetsCache googleSheetsCache;  ///< Editor data: the spreadsheet the values came from.

    ConfigNode() = default;
    ConfigNode(const ConfigNode&) = delete;
    ConfigNode& operator=(const ConfigNode&) = delete;
    ~ConfigNode() override = default;

    /// Return the node's key in the configuration ("servicesFacade").
    [[nodiscard]] virtual std::string Key() const = 0;
    /// Return whether the configuration may hand the same node to every caller. True here.
    [[nodiscard]] virtual bool SupportsCache() const { return true; }
    /// Return whether the node's values can come from a spreadsheet. False here.
    [[nodiscard]] virtual bool SupportsGoogleSheets() const { return false; }
    /// Return whether the node's values are usable. True here.
    [[nodiscard]] virtual bool IsValid() const { return true; }
    /// Check and correct the node's values; return whether anything changed. False here.
    virtual bool Validate() { return false; }

    /// Handle the end of reading this node from JSON. Empty here.
    void OnDeserialization(const Object* sender) override;
    /// Return whether patches update this node in place. True here.
    [[nodiscard]] bool WantsExternalUpdates() const override { return true; }
    /// Run `OnContentExternallyUpdated`, then raise `UpdatedExternally`.
    void NotifyUpdatedExternally() override;

    Engine::Event<> UpdatedExternally;  ///< Raised after a patch has updated this node in place.

protected:
    /// Handle the moment before the node is written out. Empty here.
    virtual void OnWillSerialize() {}
    /// Handle a change of the configuration that owns this node. Empty here.
    virtual void OnOwnerContainerUpdated() {}
    /// Handle an in-place update by a patch, before `UpdatedExternally` is raised. Empty here.
    virtual void OnContentExternallyUpdated() {}
};

}  // namespace Halvern::Config
