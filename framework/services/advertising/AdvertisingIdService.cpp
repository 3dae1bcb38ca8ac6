/*
 * Shares one platform question among its callers and remembers the last answer that brought a new
 * status. A request opens the question or joins the open one; the received answer closes it,
 * completes the waiting tasks and then raises the event.
 */
#include "framework/services/advertising/AdvertisingIdService.h"

#include <utility>

#include "framework/core/Log.h"
#include "framework/core/reflection/TypeInfo.h"

namespace Halvern::AdvertisingId {

std::string AdvertisingIdService::ClassName() const
{
    return std::string(GetTypeInfo().Name());
}

Tasks::Task<AdvertisingIdService::InfoPointer> AdvertisingIdService::GetAdvertisingIdInfoAsync()
{
    HALVERN_LOG.InfoFormat("{0}::GetAdvertisingIdInfo", ClassName());
    if (awaitingNativeResponse && pendingAnswer) return pendingAnswer->GetTask();
    awaitingNativeResponse = true;
    pendingAnswer.emplace();
    // The task is taken before the fetch, because an answer arriving during that call already
    // clears pendingAnswer.
    Tasks::Task<InfoPointer> answer = pendingAnswer->GetTask();
    FetchAdvertisingIdInfo();
    return answer;
}

Privacy::ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const
{
    return cachedAdvertisingIdInfo ? cachedAdvertisingIdInfo->ConsentStatus : Privacy::ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(InfoPointer advertisingIdInfo)
{
    if (!advertisingIdInfo) return;
    HALVERN_LOG.InfoFormat(
        "{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}", ClassName(),
        Privacy::ToString(advertisingIdInfo->ConsentStatus), advertisingIdInfo->Id);
    // A status that did not change keeps the earlier answer, its identifier too.
    const bool changed =
        !cachedAdvertisingIdInfo || cachedAdvertisingIdInfo->ConsentStatus != advertisingIdInfo->ConsentStatus;
    // If Granted with identifier A is followed by Granted with B, A stays cached while the waiting
    // callers receive B.
    if (changed) cachedAdvertisingIdInfo = advertisingIdInfo;

    // Moved out and reset before completion, so a caller that resumes and asks again opens a new
    // question.
    std::optional<Tasks::TaskCompletionSource<InfoPointer>> answered = std::move(pendingAnswer);
    pendingAnswer.reset();
    awaitingNativeResponse = false;
    if (answered) answered->TrySetResult(advertisingIdInfo);
    if (changed) statusChanged.Raise(advertisingIdInfo->ConsentStatus);
}

}  // namespace Halvern::AdvertisingId
