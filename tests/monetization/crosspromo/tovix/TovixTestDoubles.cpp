/*
 * Supplies the scripted answers of the advertising-identifier service and the recording of
 * waterfalls for the connector's tests. The service turns its `answer` setting into a finished
 * task, a failed task or a thrown error, without any waiting.
 */
#include "tests/monetization/crosspromo/tovix/TovixTestDoubles.h"

#include <exception>
#include <stdexcept>

#include "engine/Engine.h"

namespace CrossPromoTests {

using Halvern::AdvertisingId::AdvertisingIdInfo;
using Halvern::Tasks::Task;

Task<std::shared_ptr<const AdvertisingIdInfo>> ScriptedAdvertisingIdService::GetAdvertisingIdInfoAsync()
{
    // Counted before the answer is chosen, so calls that throw or fail are counted as well.
    ++questions;
    auto info = std::make_shared<AdvertisingIdInfo>();
    info->ConsentStatus = ConsentStatus::Granted;
    switch (answer) {
        case Answer::Id:
            info->IsSupported = true;
            info->Id = id;
            break;
        case Answer::Unsupported:
            break;
        case Answer::ErrorMessage:
            info->IsSupported = true;
            info->ErrorMessage = errorMessage;
            break;
        case Answer::Throw:
            // Leaves the call before a task exists, whereas FailTask hands back a task that
            // carries the same error.
            throw std::runtime_error(errorMessage);
        case Answer::FailTask:
            return Task<std::shared_ptr<const AdvertisingIdInfo>>::FromException(
                std::make_exception_ptr(std::runtime_error(errorMessage)));
    }
    return Task<std::shared_ptr<const AdvertisingIdInfo>>::FromResult(info);
}

void RecordingController::SetWaterfallsData(const std::vector<Halvern::CrossPromo::WaterfallEntry>& entries)
{
    // Once false it stays false, so a single call from another thread is remembered.
    allOnMainThread = allOnMainThread && Engine::IsMainThread();
    waterfalls.push_back(entries);
}

}  // namespace CrossPromoTests
