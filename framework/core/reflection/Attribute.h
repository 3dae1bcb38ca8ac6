#pragma once

namespace Halvern {

/// Base of every attribute: a piece of metadata attached to a type or a field descriptor at registration
/// (`TypeBuilder::Attribute`, the extra arguments of `TypeBuilder::Field`) and read back with
/// `GetAttribute<A>()` / `GetAttributes<A>()`. Derive a plain class from it; attributes are immutable once
/// registered and shared by every reader.
class Attribute {
public:
    Attribute() = default;
    Attribute(const Attribute&) = default;
    Attribute& operator=(const Attribute&) = default;
    virtual ~Attribute() = default;
};

}  // namespace Halvern
