/*
 * Implements the consent store directly on the engine's preferences: a read or write goes straight
 * to the integer entry whose key `ConsentStatusDataUtility` gives for the consent type, and no
 * status is cached here. Waiting and saving therefore hand back finished tasks.
 */
#include "framework/services/privacy/data/PreferencesConsentStatusData.h"

#include <cstdint>

#include "engine/PlayerPrefs.h"
#include "framework/services/privacy/data/ConsentStatusDataUtility.h"

namespace Halvern::Privacy::Data {

Tasks::Task<void> PreferencesConsentStatusData::WaitForInitialization()
{
    return Tasks::CompletedTask();
}

ConsentStatus PreferencesConsentStatusData::GetConsentStatus(ConsentType consentType)
{
    // The numeric values of `ConsentStatus` are the stored format, so renumbering them would
    // change what existing entries mean.
    return static_cast<ConsentStatus>(
        ::Engine::PlayerPrefs::GetInt(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType), 0));
}

void PreferencesConsentStatusData::SetConsentStatus(ConsentType consentType, ConsentStatus consentStatus)
{
    ::Engine::PlayerPrefs::SetInt(ConsentStatusDataUtility::GetConsentStatusPrefKey(consentType),
                                  static_cast<std::int32_t>(consentStatus));
}

Tasks::Task<bool> PreferencesConsentStatusData::SaveConsentStatuses()
{
    return Tasks::Task<bool>::FromResult(true);
}

}  // namespace Halvern::Privacy::Data
