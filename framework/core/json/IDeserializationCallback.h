#pragma once

namespace Halvern {
class Object;
}

namespace Halvern::Serialization::Json {

/// The after-deserialization callback: the JSON reader calls `OnDeserialization` on a record that implements it
/// once all of its fields are read (its nested records have been notified before it).
class IDeserializationCallback {
public:
    virtual ~IDeserializationCallback() = default;

    /// Handle the end of reading this object; `sender` is the object that started the reading, null for the JSON
    /// reader.
    virtual void OnDeserialization(const Object* sender) = 0;
};

}  // namespace Halvern::Serialization::Json
