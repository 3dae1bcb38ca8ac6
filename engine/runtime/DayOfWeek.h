#pragma once

namespace Engine {

/// A day of the week, numbered from Sunday as the original runtime numbers it.
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
};

}  // namespace Engine
