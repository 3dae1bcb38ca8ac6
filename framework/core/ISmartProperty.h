#pragma once

#include <any>

#include "engine/Event.h"

namespace Halvern {

/// An observable value seen without its type: what code that handles properties of any value type (data
/// services, editors) works with.
class ISmartProperty {
public:
    virtual ~ISmartProperty() = default;

    /// Return the value as an untyped object.
    [[nodiscard]] virtual std::any ObjectValue() const = 0;
    /// Set the value from an untyped object through the typed setter, so the change events run. An object of
    /// another type passes an `InvalidCastError` to `Exceptions::Throw`; when that returns, nothing changes.
    virtual void SetObjectValue(const std::any& value) = 0;
    /// Return the change event: the same subscription list as the property's `SmartPropertyValueChanged`.
    [[nodiscard]] virtual Engine::Event<ISmartProperty&>& ValueChangedEvent() = 0;
};

}  // namespace Halvern
