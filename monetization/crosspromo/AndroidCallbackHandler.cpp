/*
 * Moves web-view events onto the main thread; without a handler they are dropped.
 */
#include "monetization/crosspromo/AndroidCallbackHandler.h"

#include <utility>

#include "framework/core/threading/ThreadUtility.h"

namespace Halvern::CrossPromo {

AndroidCallbackHandler::AndroidCallbackHandler(Handler handler) : handler(std::move(handler)) {}

void AndroidCallbackHandler::OnAdEventReceived(const std::string& adId, const std::string& eventId,
                                               const std::string& data)
{
    if (!handler) return;
    // Captures copies of the handler and texts, so the queued call does not depend on this object
    // still existing.
    Utility::ThreadUtility::ExecuteOnMainThread(
        [handler = handler, adId, eventId, data] { handler(adId, eventId, data); });
}

}  // namespace Halvern::CrossPromo
