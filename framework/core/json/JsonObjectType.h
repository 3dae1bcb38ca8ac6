#pragma once

namespace Halvern::Serialization::Json {

/// What a parsed JSON value was; the numbers are part of the format's contract.
enum class JsonObjectType {
    String = 0,
    Object = 1,
    Number = 2,
    Boolean = 3,
    Array = 4,
    Null = 5,
};

}  // namespace Halvern::Serialization::Json
