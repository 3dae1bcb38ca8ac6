#include "monetization/crosspromo/BannerController.h"

#include <optional>

#include <gtest/gtest.h>

#include "tests/support/TestEngine.h"

namespace {

using Halvern::CrossPromo::BannerController;

TEST(BannerControllerTest, SizeIsTheStandardBannerUntilOneIsSet)
{
    std::optional<Engine::TestEngine> engine(std::in_place);
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);
    EXPECT_EQ(BannerController::GetSupportedBannerSize().y, 50.0f);

    BannerController::SetSupportedBannerSize({728.0f, 90.0f});
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 728.0f);
    BannerController::SetSupportedBannerSize({0.0f, 0.0f});  // unset again: the standard size comes back
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);

    BannerController::SetSupportedBannerSize({728.0f, 90.0f});
    engine.reset();  // a new launch forgets the device's size
    engine.emplace();
    EXPECT_EQ(BannerController::GetSupportedBannerSize().x, 320.0f);
    EXPECT_EQ(BannerController::GetSupportedBannerSize().y, 50.0f);
}

}  // namespace
