#pragma once

#include <stdexcept>

namespace Game {

/// Raised by a `Database` read whose stored text does not convert to the requested value type (letters read as a
/// number, a fraction read as an integer).
class DatabaseConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Raised by a `Database` read whose stored text is not JSON of the requested node kind or record.
class DatabaseCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Game
