#pragma once

#include <any>
#include <string>
#include <utility>

#include "engine/Event.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ISmartProperty.h"
#include "framework/core/utility/FormatArg.h"

namespace Halvern {

/// An observable value: setting a different value notifies the subscribers.
///
/// The property tree stores its text values as `SmartProperty<std::string>` held by `std::shared_ptr`, so a
/// subscriber keeps following one value while patches update it in place. A change notifies in a fixed order:
/// the `ValueChange` hook, then `ValueChanged` (new), then `ValueChangedFrom` (new, previous), then
/// `SmartPropertyValueChanged` (this). `Update` stores without notifying, and `SendUpdateEvent` notifies later;
/// the tree's patch merge uses the pair so that handlers run only after a whole node is merged. A free-standing
/// property persists nothing. Main thread; no locks.
template <class T>
class SmartProperty : public ISmartProperty {
public:
    /// Make a property holding the default value of T.
    SmartProperty() = default;
    /// Make a property holding `value`.
    explicit SmartProperty(T value) : storedValue(std::move(value)) {}
    SmartProperty(const SmartProperty&) = delete;
    SmartProperty& operator=(const SmartProperty&) = delete;
    ~SmartProperty() override = default;

    /// Return the stored value.
    [[nodiscard]] const T& Value() const { return storedValue; }
    /// Store `value`; when it differs from the stored one (by `==`), notify with the previous value.
    void SetValue(T value)
    {
        if (value == storedValue) return;
        T previous = std::exchange(storedValue, std::move(value));
        OnValueChanged(previous);
    }
    /// Store `value` without notifying; return whether it differed from the stored one.
    bool Update(T value)
    {
        if (value == storedValue) return false;
        storedValue = std::move(value);
        return true;
    }
    /// Notify as after a change from `previous` (after silent `Update`s).
    void SendUpdateEvent(const T& previous) { OnValueChanged(previous); }

    /// Return the value as an untyped object; it is a copy, so changing it changes nothing here.
    [[nodiscard]] std::any ContentObject() const { return std::any(storedValue); }
    /// Return the value's text (numbers in the invariant culture, "True"/"False" for booleans).
    [[nodiscard]] std::string ToString() const { return internal::TextOf(storedValue, {}); }
    /// Return the value of `property`, or the default value of T for a missing property.
    [[nodiscard]] static T ValueOf(const SmartProperty* property) { return property ? property->Value() : T(); }

    [[nodiscard]] std::any ObjectValue() const override { return std::any(storedValue); }
    void SetObjectValue(const std::any& value) override
    {
        const T* typed = std::any_cast<T>(&value);
        if (typed == nullptr) {
            Exceptions::Throw(InvalidCastError("The value's type does not match the type of the property."));
            return;
        }
        SetValue(*typed);
    }
    [[nodiscard]] Engine::Event<ISmartProperty&>& ValueChangedEvent() override { return SmartPropertyValueChanged; }

    Engine::Event<const T&> ValueChanged;                      ///< Raised after a change with the new value.
    Engine::Event<const T&, const T&> ValueChangedFrom;        ///< Raised next with the new and the previous value.
    Engine::Event<ISmartProperty&> SmartPropertyValueChanged;  ///< Raised last with the property itself.

protected:
    /// Handle a change before any event runs; `previous` is the value before it. Empty here.
    virtual void ValueChange(const T& previous) { static_cast<void>(previous); }

private:
    void OnValueChanged(const T& previous)
    {
        ValueChange(previous);
        ValueChanged.Raise(storedValue);
        ValueChangedFrom.Raise(storedValue, previous);
        SmartPropertyValueChanged.Raise(*this);
    }

    T storedValue{};
};

}  // namespace Halvern
