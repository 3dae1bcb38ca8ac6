#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/NumberText.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/ICustomJsonSerialization.h"
#include "framework/core/json/JsonObjectType.h"
#include "framework/core/json/JsonProperty.h"

namespace Drosk::Core {

/// An amount of one typed item, with an optional cap: what a wallet or an inventory slot holds.
///
/// Amounts move in whole steps: every addition, subtraction and assignment takes the ceiling of the amount (so
/// subtracting 2.5 removes 2). After each change the amount is kept within its bounds unless overflow is allowed:
/// at most `maxQuantity` when that is above 0 (0 or less means no cap), and at least 0. An amount that is not a
/// finite number changes nothing. TReference is the item's reference type (a `BaseScriptableTypeReference`), TItem
/// the item. Its JSON form, `{"<item id>": amount}`, is also what the framework's JSON writer and reader use for a
/// record that holds one.
template <class TReference, class TItem>
class BaseScriptableTypeQuantity : public Halvern::Serialization::Json::ICustomJsonSerialization {
public:
    TReference reference;             ///< The item counted.
    std::function<void()> onChanged;  ///< Raised after a change unless the change suppresses it; may be empty.
    double quantity = 0;              ///< The amount held.
    double maxQuantity = -1;          ///< The cap; 0 or less: none.

    ~BaseScriptableTypeQuantity() override = default;

    /// Return `{"<item id>": amount}`.
    [[nodiscard]] virtual std::shared_ptr<Halvern::PropertyTree> SerializeJSON() const
    {
        using Halvern::Serialization::Json::JsonObjectType;
        using Halvern::Serialization::Json::JsonProperty;
        auto node = std::make_shared<Halvern::PropertyTree>();
        auto amount =
            std::make_shared<JsonProperty>(Engine::NumberText::FormatRoundTrip(quantity), JsonObjectType::Number);
        amount->SetEnquoteValue(false);
        node->AddProperty(reference.type, amount);
        return node;
    }
    /// Take the amount from the node's entry keyed by the item id; unchanged when there is none or it is no number.
    virtual void DeserializeJSON(const Halvern::PropertyTree& node)
    {
        const Halvern::PropertyTree::PropertyPtr entry = node.Properties().Get(reference.type);
        if (!entry) return;
        if (std::optional<double> parsed = Engine::NumberText::TryParseDouble(entry->Value())) quantity = *parsed;
    }

    /// Return `SerializeJSON()`, for the framework's JSON writer.
    [[nodiscard]] std::shared_ptr<Halvern::PropertyTree> Serialize() const override { return SerializeJSON(); }
    /// `DeserializeJSON(propertyTree)`, for the framework's JSON reader.
    void Deserialize(const Halvern::PropertyTree& propertyTree) override { DeserializeJSON(propertyTree); }

    /// Return the amount held.
    [[nodiscard]] virtual double amount() const { return quantity; }
    /// Return the cap.
    [[nodiscard]] virtual double maxAmount() const { return maxQuantity; }
    /// Return the item counted, or null when its database has none with the reference's id.
    [[nodiscard]] TItem* data() { return reference.data(); }

    /// Raise `onChanged` when set.
    virtual void OnChanged()
    {
        if (onChanged) onChanged();
    }
    /// Return `q` kept within the bounds (see the class comment), or unchanged with `allowOverflow`.
    [[nodiscard]] virtual double VirtualQuantityOverflow(bool allowOverflow, double q) const
    {
        if (allowOverflow) return q;
        if (maxQuantity > 0 && maxQuantity < q) q = maxQuantity;
        return q <= 0 ? 0 : q;
    }
    /// Keep the amount within the bounds; return the part cut off (old minus new).
    virtual double ManageOverflow(bool allowOverflow)
    {
        const double old = quantity;
        quantity = VirtualQuantityOverflow(allowOverflow, quantity);
        return old - quantity;
    }
    /// Return the size of the change an `Add` of `addAmount` would make, without making it.
    [[nodiscard]] virtual double VirtualAdd(double addAmount, bool allowOverflow) const
    {
        if (!std::isfinite(addAmount)) return 0;
        return std::abs(VirtualQuantityOverflow(allowOverflow, quantity + std::ceil(addAmount)) - quantity);
    }
    /// Add the ceiling of `addAmount` and keep the bounds; return the size of the change made.
    virtual double Add(double addAmount, bool allowOverflow = false, bool surpressEvent = false)
    {
        if (!std::isfinite(addAmount)) return 0;
        const double old = quantity;
        quantity += std::ceil(addAmount);
        ManageOverflow(allowOverflow);
        if (!surpressEvent) OnChanged();
        return std::abs(quantity - old);
    }
    /// Add the other quantity's amount when it counts the same item; otherwise change nothing and return 0.
    virtual double Add(const BaseScriptableTypeQuantity& other, bool allowOverflow = false, bool surpressEvent = false)
    {
        if (other.reference.type != reference.type) return 0;
        return Add(other.amount(), allowOverflow, surpressEvent);
    }
    /// Add the negated amount (the ceiling moves toward zero); return the size of the change made.
    virtual double Subtract(double subtractAmount, bool allowOverflow = false, bool surpressEvent = false)
    {
        return Add(-subtractAmount, allowOverflow, surpressEvent);
    }
    /// Subtract the other quantity's amount when it counts the same item; otherwise change nothing and return 0.
    virtual double Subtract(const BaseScriptableTypeQuantity& other, bool allowOverflow = false,
                            bool surpressEvent = false)
    {
        if (other.reference.type != reference.type) return 0;
        return Subtract(other.amount(), allowOverflow, surpressEvent);
    }
    /// Set the amount to the ceiling of `setAmount` and keep the bounds.
    virtual void Set(double setAmount, bool allowOverflow = false, bool surpressEvent = false)
    {
        if (!std::isfinite(setAmount)) return;
        quantity = std::ceil(setAmount);
        ManageOverflow(allowOverflow);
        if (!surpressEvent) OnChanged();
    }
    /// Return whether the amount held is at least the ceiling of `cost`.
    [[nodiscard]] virtual bool CanAfford(double cost) const { return quantity >= std::ceil(cost); }
    /// Set the cap and keep the bounds (no change event); return the part cut off.
    virtual double SetMaxAmount(double newMax, bool allowOverflow = false)
    {
        maxQuantity = newMax;
        return ManageOverflow(allowOverflow);
    }
    /// Return the cap.
    [[nodiscard]] virtual double GetMaxAmount() const { return maxQuantity; }
};

}  // namespace Drosk::Core
