#include "monetization/publisher_sdk/ConversionReporter.h"

#include "engine/Engine.h"

namespace Lx {

namespace {

struct ReporterState {
    ConversionReporter* instance = nullptr;
    StaticEvent<int> conversionValueUpdate;
    bool resetRegistered = false;  // the running engine drops the handlers when it ends
};

ReporterState& State()
{
    static ReporterState state;
    if (!state.resetRegistered && Engine::IsRunning()) {
        state.resetRegistered = true;
        Engine::OnShutdown([] {
            State().conversionValueUpdate.Clear();
            State().resetRegistered = false;
        });
    }
    return state;
}

}  // namespace

ConversionReporter::ConversionReporter()
{
    State().instance = this;
}

ConversionReporter::~ConversionReporter()
{
    if (State().instance == this) State().instance = nullptr;
}

ConversionReporter* ConversionReporter::Instance()
{
    return State().instance;
}

StaticEvent<int>& ConversionReporter::ConversionValueUpdate()
{
    return State().conversionValueUpdate;
}

void ConversionReporter::UpdateConversionValue(float lifetimeRevenue)
{
    static_cast<void>(lifetimeRevenue);
    if (!enabled) return;
    // Enabled only by a platform registration, which this platform lacks: nothing to report through.
}

void MidCoreConversionReporter::UpdateConversionValue(float lifetimeRevenue)
{
    static_cast<void>(lifetimeRevenue);
}

}  // namespace Lx
