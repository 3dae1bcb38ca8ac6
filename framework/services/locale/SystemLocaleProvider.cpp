/*
 * Keeps one process-wide culture and region, filled from the device locale by a load hook that
 * runs before the first scene. Culture and region are resolved separately, so one can fall back
 * while the other comes from the device. Shutdown clears both, and the accessors return references
 * into this shared state.
 */
#include "framework/services/locale/SystemLocaleProvider.h"

#include <string>

#include "device/android/Locale.h"
#include "engine/Engine.h"
#include "framework/core/Log.h"

namespace Halvern::Metadata {

namespace {

struct State {
    Localization::CultureInfo culture;
    std::optional<Metadata::RegionInfo> region;
};

State& TheState()
{
    static State state;
    return state;
}

// Language-country, else the language alone; none when neither is a culture ICU knows.
std::optional<Localization::CultureInfo> CultureOf(const Device::Android::DeviceLocale& locale)
{
    // A country ICU rejects must not cost the language, so a failed pair falls through to the
    // language alone.
    if (!locale.country.empty()) {
        if (auto culture = Localization::CultureInfo::TryCreate(locale.language + "-" + locale.country)) return culture;
    }
    return Localization::CultureInfo::TryCreate(locale.language);
}

}  // namespace

const Localization::CultureInfo& SystemLocaleProvider::CultureInfo()
{
    return TheState().culture;
}

const Metadata::RegionInfo& SystemLocaleProvider::RegionInfo()
{
    State& state = TheState();
    // A read before initialization stores the process region here; Initialize later overwrites it.
    if (!state.region) state.region = Metadata::RegionInfo::CurrentRegion();
    return *state.region;
}

void SystemLocaleProvider::Initialize()
{
    Initialize(Device::Android::Locale::getDefault(), ProcessCulture(), Metadata::RegionInfo::CurrentRegion());
}

void SystemLocaleProvider::Initialize(const std::optional<Device::Android::DeviceLocale>& deviceLocale,
                                      const Localization::CultureInfo& currentCulture,
                                      const Metadata::RegionInfo& currentRegion)
{
    State& state = TheState();
    if (!deviceLocale) {
        state.culture = currentCulture;
        state.region = currentRegion;
        return;
    }
    auto region = Metadata::RegionInfo::TryCreate(deviceLocale->country);
    // An empty country fails the two-letter check and takes the fallback region, while a language
    // "en" still gives the culture "en".
    state.region = region ? *region : currentRegion;

    // An empty language also succeeds here, because the empty name is the invariant culture; the
    // warning is therefore not logged for it.
    if (auto culture = CultureOf(*deviceLocale)) {
        state.culture = *culture;
        return;
    }
    HALVERN_LOG.WarningFormat(
        "SystemLocaleProvider: no culture fits the device language '{0}' (country '{1}'). Using the invariant "
        "culture.",
        deviceLocale->language, deviceLocale->country);
    state.culture = Localization::CultureInfo::InvariantCulture();
}

void SystemLocaleProvider::InstallEngineHook()
{
    ::Engine::AddLoadHook(::Engine::LoadHook::BeforeFirstScene, [] { Initialize(); });
    ::Engine::OnShutdown(Reset);
}

void SystemLocaleProvider::Reset()
{
    // This destroys the stored region, so a reference obtained from RegionInfo() must not be kept
    // across a reset.
    TheState() = State{};
}

Localization::CultureInfo SystemLocaleProvider::ProcessCulture()
{
    if (auto process = Device::Android::Locale::FromEnvironment()) {
        if (auto culture = CultureOf(*process)) return *culture;
    }
    return Localization::CultureInfo::InvariantCulture();
}

}  // namespace Halvern::Metadata
