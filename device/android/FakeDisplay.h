#pragma once

#include <stdexcept>

#include "device/android/IDisplay.h"

namespace Device::Android {

/// A scriptable default display for tests: answers with `metrics`, counts the questions, and throws instead of
/// answering while `failing` is set. Install it with `Display::Set`. Main thread.
class FakeDisplay final : public IDisplay {
public:
    DisplayMetrics metrics;  ///< What every question answers.
    bool failing = false;    ///< Whether every question throws, as a failed call into the Android runtime.
    int queries = 0;         ///< Questions asked so far.

    [[nodiscard]] DisplayMetrics GetDisplayMetrics() override
    {
        ++queries;
        if (failing) throw std::runtime_error("the window manager is not available");
        return metrics;
    }
};

}  // namespace Device::Android
