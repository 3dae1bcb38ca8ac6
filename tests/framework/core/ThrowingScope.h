#pragma once

#include "framework/core/Exceptions.h"
#include "framework/core/PropertyTree.h"

namespace Halvern::Test {

/// Sets whether `Exceptions::Throw` raises, the way a framework start does, for the life of a test; afterwards the
/// process is back in its start state (not raising, no diagnostics value followed), whatever the test did.
class ThrowingScope {
public:
    explicit ThrowingScope(bool throwing)
    {
        if (throwing) {
            Exceptions::Initialize(nullptr);
        } else {
            diagnostics.AddProperty("throwExceptions", "false");
            Exceptions::Initialize(&diagnostics);
        }
    }
    ThrowingScope(const ThrowingScope&) = delete;
    ThrowingScope& operator=(const ThrowingScope&) = delete;
    ~ThrowingScope()
    {
        PropertyTree off;
        off.AddProperty("throwExceptions", "false");
        Exceptions::Initialize(&off);
        Exceptions::Deinitialize();
    }

private:
    PropertyTree diagnostics;
};

}  // namespace Halvern::Test
