#pragma once

#include <string>

#include "framework/core/SmartProperty.h"
#include "framework/core/json/JsonObjectType.h"

namespace Halvern::Serialization::Json {

/// A text value of a property tree that remembers what kind of JSON value it was parsed from, so the tree writer
/// puts numbers, booleans and null back without quotes.
class JsonProperty final : public SmartProperty<std::string> {
public:
    /// Make a `String` value (written between quotes).
    explicit JsonProperty(std::string value);
    /// Make a value of the given kind; only a `String` is written between quotes.
    JsonProperty(std::string value, JsonObjectType type);

    /// Return the kind of JSON value this was.
    [[nodiscard]] JsonObjectType ObjectType() const { return objectType; }
    /// Set the kind of JSON value; the quoting stays as it is.
    void SetObjectType(JsonObjectType type) { objectType = type; }
    /// Return whether the writer puts the value between quotes (escaped) rather than as it is.
    [[nodiscard]] bool EnquoteValue() const { return enquoteValue; }
    /// Set whether the writer puts the value between quotes.
    void SetEnquoteValue(bool enquote) { enquoteValue = enquote; }

private:
    JsonObjectType objectType;
    bool enquoteValue;
};

}  // namespace Halvern::Serialization::Json
