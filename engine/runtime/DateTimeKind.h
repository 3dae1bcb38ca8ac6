#pragma once

namespace Engine {

/// What a date-time's ticks are measured against.
enum class DateTimeKind {
    Unspecified,  ///< Neither: a stored or parsed date-time without a zone marker.
    Utc,          ///< Coordinated universal time.
    Local,        ///< The device's local time.
};

}  // namespace Engine
