#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "framework/core/ISmartProperty.h"
#include "framework/core/SmartProperty.h"
#include "framework/core/services/ICoreService.h"

namespace Halvern::Data {

/// The framework's data service: stored values in named containers, each value reached as an observable property.
/// No implementation runs in this system; callers test `Core::GetService<IDataService>()` for null. Main thread.
class IDataService : public virtual ICoreService {
public:
    /// Told, after a save, which container was saved and whether that succeeded.
    using SaveCallback = std::function<void(const std::string& containerKey, bool success)>;

    /// Return the key of the container used when a caller names none.
    [[nodiscard]] virtual std::string DefaultLocalContainerKey() const = 0;
    /// Return the property holding the value stored under `key` in the container; setting its value stores it.
    /// A missing value is created with `defaultValue`. Null when the container cannot hold such a value.
    [[nodiscard]] virtual std::shared_ptr<ISmartProperty> GetProperty(const std::string& key,
                                                                      const std::any& defaultValue,
                                                                      const std::string& containerKey) = 0;
    /// Write the container to its storage and tell `callback` the outcome.
    virtual void Save(const std::string& containerKey, SaveCallback callback) = 0;
    /// Return whether the container has been read and may be used.
    [[nodiscard]] virtual bool IsContainerInitialized(const std::string& containerKey) const = 0;
    /// Add a handler told the key of each container that finished reading.
    virtual void AddContainerInitializationSucceeded(const ::Engine::Delegate<const std::string&>& handler) = 0;
    /// Remove the latest addition of that handler.
    virtual void RemoveContainerInitializationSucceeded(const ::Engine::Delegate<const std::string&>& handler) = 0;

    /// Return the typed property for a value of type T (`GetProperty`); null when the stored value is not a T.
    template <class T>
    [[nodiscard]] std::shared_ptr<SmartProperty<T>> GetProperty(const std::string& key, T defaultValue,
                                                                const std::string& containerKey)
    {
        return std::dynamic_pointer_cast<SmartProperty<T>>(
            GetProperty(key, std::any(std::move(defaultValue)), containerKey));
    }
};

}  // namespace Halvern::Data
