#pragma once

#include "monetization/publisher_sdk/StaticEvent.h"

namespace Lx {

/// Receives the lifetime ad revenue after every impression and would report conversion values to the platform. On
/// this platform nothing enables it, so it reports nothing and `ConversionValueUpdate` is never raised. The facade
/// creates one at its start (the mid-core variant when "Lx_MidCore" says so). Main thread.
class ConversionReporter {
public:
    /// Publish the new reporter as `Instance`, disabled.
    ConversionReporter();
    ConversionReporter(const ConversionReporter&) = delete;
    ConversionReporter& operator=(const ConversionReporter&) = delete;
    virtual ~ConversionReporter();

    /// Return the reporter created last while it lives, or null.
    [[nodiscard]] static ConversionReporter* Instance();
    /// Raised with a new conversion value; never on this platform.
    [[nodiscard]] static StaticEvent<int>& ConversionValueUpdate();

    /// Take the lifetime ad revenue in US dollars; returns at once while disabled.
    virtual void UpdateConversionValue(float lifetimeRevenue);
    /// Return whether the reporter reports (never on this platform).
    [[nodiscard]] bool IsEnabled() const { return enabled; }

private:
    bool enabled = false;  // the platform's registration would set it; this platform has none
};

/// The mid-core variant of the conversion reporter: its update does nothing.
class MidCoreConversionReporter final : public ConversionReporter {
public:
    /// Do nothing.
    void UpdateConversionValue(float lifetimeRevenue) override;
};

}  // namespace Lx
