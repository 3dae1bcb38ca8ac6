/*
 * Checks that an Avatar keeps one path per bone, counts as human once a bone is mapped, and stays
 * empty when a mapping is refused.
 */
#include "engine/anim/Avatar.h"

#include <stdexcept>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/anim/HumanBodyBones.h"

namespace {

using Engine::Avatar;
using Engine::HumanBodyBones;

TEST(AvatarTest, MappingABoneAgainReplacesItsPath)
{
    Avatar avatar("Character");
    EXPECT_FALSE(avatar.isHuman());

    avatar.SetBone(HumanBodyBones::RightHand, "Hips/RightHand");
    avatar.SetBone(HumanBodyBones::RightHand, "Hips/Spine/RightHand");

    EXPECT_TRUE(avatar.isHuman());
    // The second path wins outright, while a bone that was never set reads as no value.
    EXPECT_EQ(avatar.BonePath(HumanBodyBones::RightHand), std::string_view("Hips/Spine/RightHand"));
    EXPECT_EQ(avatar.BonePath(HumanBodyBones::LeftHand), std::nullopt);
}

TEST(AvatarTest, BuilderFaultsThrowAndMapNothing)
{
    Avatar avatar("Character");

    EXPECT_THROW(avatar.SetBone(HumanBodyBones::LastBone, "Hips"), std::invalid_argument);
    // An empty path is refused as firmly as the LastBone marker.
    EXPECT_THROW(avatar.SetBone(HumanBodyBones::Head, ""), std::invalid_argument);

    EXPECT_FALSE(avatar.isHuman());
    // Reading LastBone gives no value, whereas setting it throws.
    EXPECT_EQ(avatar.BonePath(HumanBodyBones::LastBone), std::nullopt);
}

}  // namespace
