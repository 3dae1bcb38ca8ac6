/*
 * Checks that the preferences store keeps each status as an integer under a key made from the
 * consent type's name.
 */
#include "framework/services/privacy/data/PreferencesConsentStatusData.h"

#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "framework/core/threading/ThreadUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Halvern::Privacy::ConsentStatus;
using Halvern::Privacy::ConsentType;
using Halvern::Privacy::kSingleConsentTypes;
using Halvern::Privacy::Data::PreferencesConsentStatusData;

TEST(PreferencesConsentStatusDataTest, AFreshStoreIsUnknownAndAWriteIsTheStatusKeysInt)
{
    Engine::TestEngine engine;
    Halvern::Utility::ThreadUtility::SetMainThreadId();
    PreferencesConsentStatusData store;
    // Preferences need no loading step, so the store is ready at once.
    EXPECT_TRUE(store.WaitForInitialization().IsCompleted());
    for (ConsentType type : kSingleConsentTypes)
        EXPECT_EQ(store.GetConsentStatus(type), ConsentStatus::Unknown) << Halvern::Privacy::ToString(type);

    store.SetConsentStatus(ConsentType::Analytics, ConsentStatus::Granted);
    // The fallback of -1 tells a missing key apart from a stored status.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("consent_status_Analytics", -1), 1);
    // Written past the store after it was built, so reading Denied shows that it consults the
    // preferences again.
    Engine::PlayerPrefs::SetInt("consent_status_Over16YearsOld", 2);
    EXPECT_EQ(store.GetConsentStatus(ConsentType::Over16YearsOld), ConsentStatus::Denied);
    EXPECT_TRUE(store.SaveConsentStatuses().Result());
    Halvern::Utility::ThreadUtility::Reset();
}

}  // namespace
