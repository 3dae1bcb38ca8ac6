#include "device/internal/EngineRunSlot.h"

#include <memory>

#include <gtest/gtest.h>

#include "device/AttributionSdk.h"
#include "device/DesktopAttributionSdk.h"
#include "device/FakeAttributionSdk.h"
#include "device/android/AdQuality.h"
#include "device/android/AudienceAds.h"
#include "device/android/CountryUtility.h"
#include "device/android/CurrentActivity.h"
#include "device/android/DesktopAdQuality.h"
#include "device/android/DesktopAudienceAds.h"
#include "device/android/DesktopCountryUtility.h"
#include "device/android/DesktopCurrentActivity.h"
#include "device/android/FakeCountryUtility.h"
#include "device/android/FakeCurrentActivity.h"
#include "tests/support/TestEngine.h"

namespace {

// One row per holder of a stand-in: the holder, its desktop stand-in and a test's replacement.
template <class Holder, class Desktop, class Replacement>
struct Row {
    using HolderType = Holder;
    using DesktopType = Desktop;
    using ReplacementType = Replacement;
};

using Device::Android::DesktopAdQuality;
using Device::Android::DesktopAudienceAds;
using Rows = testing::Types<
    Row<Device::AttributionSdk, Device::DesktopAttributionSdk, Device::FakeAttributionSdk>,
    Row<Device::Android::CountryUtility, Device::Android::DesktopCountryUtility, Device::Android::FakeCountryUtility>,
    Row<Device::Android::CurrentActivity, Device::Android::DesktopCurrentActivity,
        Device::Android::FakeCurrentActivity>,
    Row<Device::Android::AdQuality, DesktopAdQuality, DesktopAdQuality>,
    Row<Device::Android::AudienceAds, DesktopAudienceAds, DesktopAudienceAds>>;

// The fixture is empty because a row's three types carry all that differs between holders.
template <class T>
class EngineRunSlotTest : public testing::Test {
};
TYPED_TEST_SUITE(EngineRunSlotTest, Rows);

TYPED_TEST(EngineRunSlotTest, GivesTheDesktopStandInUntilATestSetsOneAndForgetsItWhenTheEngineEnds)
{
    using Holder = typename TypeParam::HolderType;
    // Made outside the engine's scope, so the test still owns it after the run and can count the
    // references left.
    auto replacement = std::make_shared<typename TypeParam::ReplacementType>();
    {
        Engine::TestEngine engine;
        const auto desktop = Holder::Get();
        EXPECT_NE(std::dynamic_pointer_cast<typename TypeParam::DesktopType>(desktop), nullptr);
        EXPECT_EQ(Holder::Get(), desktop);
        Holder::Set(replacement);
        // Instances are compared, not types: in the last two rows the replacement has the desktop
        // type itself.
        EXPECT_EQ(Holder::Get(), replacement);
        Holder::Set(nullptr);
        EXPECT_NE(Holder::Get(), replacement);
        // Set once more so that the run ends with the replacement in place; after the null above
        // there would be nothing to forget.
        Holder::Set(replacement);
    }
    Engine::TestEngine next;
    EXPECT_NE(Holder::Get(), replacement);
    // Only the test's own reference remains, so the holder released the object rather than just
    // hiding it.
    EXPECT_EQ(replacement.use_count(), 1);
}

}  // namespace
