/*
 * Drives the framework doubles from a test: each change is stored and its event then raised, so
 * handlers that query the double see the new state. Consent askings wait in a first-in, first-out
 * queue that `Answer` and `Fail` take from, one per call. Stopping the core is the exception to
 * the order, as its event comes first.
 */
#include "tests/support/FakeSdkFramework.h"

#include <exception>
#include <stdexcept>
#include <thread>

#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

void FakeConsentService::PresetAll(ConsentStatus status)
{
    for (ConsentType type : Halvern::Privacy::kSingleConsentTypes)
        statuses[type] = status;
}

void FakeConsentService::Change(ConsentType type, ConsentStatus status)
{
    statuses[type] = status;
    changed.Raise(type, status);
}

void FakeConsentService::ChangeOnWorker(ConsentType type, ConsentStatus status)
{
    statuses[type] = status;
    // The status is written before the thread starts, so handlers on the worker see it. The join
    // blocks the caller, so a handler must not wait for the calling thread.
    std::thread([this, type, status] { changed.Raise(type, status); }).join();
}

bool FakeConsentService::Answer(const Result& result)
{
    if (pending.empty()) return false;
    // Taken off the queue before it completes, so that a continuation asking again during
    // `SetResult` cannot disturb the entry being answered.
    auto source = pending.front();
    pending.erase(pending.begin());
    source.SetResult(result);
    return true;
}

bool FakeConsentService::Fail(const std::string& error)
{
    if (pending.empty()) return false;
    auto source = pending.front();
    pending.erase(pending.begin());
    source.SetException(std::make_exception_ptr(std::runtime_error(error)));
    return true;
}

FakeConsentService::ConsentStatus FakeConsentService::GetConsentStatus(ConsentType type) const
{
    const auto found = statuses.find(type);
    return found == statuses.end() ? ConsentStatus::Unknown : found->second;
}

Halvern::Tasks::Task<FakeConsentService::Result> FakeConsentService::AskForConsentAsync(ConsentType type)
{
    askings.push_back(type);
    pending.emplace_back();
    return pending.back().GetTask();
}

Halvern::Tasks::Task<FakeConsentService::Result> FakeConsentService::OpenConsentManagementAsync()
{
    return AskForConsentAsync(Halvern::Privacy::ConsentType::All);
}

void FakeRemoteConfigService::FireInitialized()
{
    initialized = true;
    started.Raise();
}

void FakeRemoteConfigService::FireLoadSuccess(Parameters fetched)
{
    values = std::move(fetched);
    loaded = true;
    // Handlers get a reference to the stored `values`, not a copy of their own.
    succeeded.Raise(values);
}

std::shared_ptr<FakeSdkFramework> FakeSdkFramework::Install()
{
    auto framework = std::make_shared<FakeSdkFramework>();
    LxSDK::SetFramework(framework);
    return framework;
}

void FakeSdkFramework::InitializeCore()
{
    coreInitialized = true;
    succeeded.Raise();
}

void FakeSdkFramework::DeinitializeCore()
{
    // Raised while `IsCoreInitialized` still answers true, so handlers can clean up against a
    // running core.
    willDeinitialize.Raise();
    coreInitialized = false;
}

}  // namespace Lx
