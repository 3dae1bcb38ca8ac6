/*
 * Checks that the two conversion reporters raise no conversion value and that the static instance
 * follows the reporters' construction and destruction. Each test makes its engine first, so the
 * engine outlives the reporters that live beside it.
 */
#include "monetization/publisher_sdk/ConversionReporter.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Lx::ConversionReporter;
using Lx::MidCoreConversionReporter;

TEST(ConversionReporter, NeitherVariantEverRaisesAConversionValue)
{
    Engine::TestEngine engine;
    int raised = 0;
    ConversionReporter::ConversionValueUpdate().Connect([&raised](int) { ++raised; });
    ConversionReporter plain;
    MidCoreConversionReporter midCore;
    // One counter listens for both reporters, so the final zero covers eight updates: four
    // amounts, from nothing to 1000, through each.
    for (const float revenue : {0.0f, 0.002f, 1.5f, 1000.0f}) {
        plain.UpdateConversionValue(revenue);
        midCore.UpdateConversionValue(revenue);
    }
    EXPECT_FALSE(plain.IsEnabled());
    EXPECT_EQ(raised, 0);
}

TEST(ConversionReporter, TheInstanceIsTheLatestLivingReporter)
{
    Engine::TestEngine engine;
    auto first = std::make_unique<ConversionReporter>();
    EXPECT_EQ(ConversionReporter::Instance(), first.get());
    auto second = std::make_unique<MidCoreConversionReporter>();
    EXPECT_EQ(ConversionReporter::Instance(), second.get());
    first.reset();  // an older one going does not take the instance with it
    EXPECT_EQ(ConversionReporter::Instance(), second.get());
    // No older reporter is left to fall back to, so the instance becomes null.
    second.reset();
    EXPECT_EQ(ConversionReporter::Instance(), nullptr);
}

}  // namespace
