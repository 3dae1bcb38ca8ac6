/*
 * Carries one service from a type to a running instance and back. CreateServiceInstance builds the
 * object and subscribes to its events if it is asynchronous; InitializeService and
 * DeinitializeService then call into it and answer through a callback. A synchronous service is
 * answered for before the call returns, an asynchronous one when its event reaches
 * OnAsyncInitialized or OnAsyncDeinitialized, which take the stored callback out of its member.
 * There is one such member for starting and one for stopping, so a caller waits for an answer
 * before asking again.
 */
#include "framework/core/initialization/CoreServiceInitializer.h"

#include <exception>
#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/IAsyncCoreService.h"
#include "framework/core/services/ICoreServiceBase.h"
#include "framework/core/services/ServiceDeclarations.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern::Initialization {

namespace {

// The instance type whose synchronous start is not announced (the editor's own logger configurator).
constexpr std::string_view kQuietServiceName = "EditorLoggerConfiguratorService";

// Accepts null and gives an empty string, so the log lines can pass an identifying type that did
// not resolve.
std::string ShortName(const TypeInfo* type)
{
    return type != nullptr ? std::string(type->Name()) : std::string();
}

}  // namespace

CoreServiceInitializer::~CoreServiceInitializer()
{
    LeaveAsyncEvents();
}

std::string CoreServiceInitializer::ToString() const
{
    const TypeInfo* type = ServiceType();
    return type != nullptr ? type->FullName() : KindName();
}

bool CoreServiceInitializer::FailCoreInitializationOnServiceInitializationFail() const
{
    return ServiceDeclarations::FailsCoreInitialization(ServiceIdentifyingType(), ServiceType());
}

// Without an implementation type both lists keep their current state, which is "none declared"
// unless an earlier call filled them.
void CoreServiceInitializer::ReadDependencyLists()
{
    const TypeInfo* type = ServiceType();
    if (type == nullptr) return;
    required = ServiceDeclarations::RequiredServices(*type);
    after = ServiceDeclarations::InitializeAfterServices(*type);
}

// The cast of an empty pointer is empty too, so one null test covers both a missing instance and
// one of another kind.
std::shared_ptr<ICoreServiceBase> CoreServiceInitializer::Service() const
{
    return std::dynamic_pointer_cast<ICoreServiceBase>(instance);
}

std::shared_ptr<IAsyncCoreService> CoreServiceInitializer::AsyncService() const
{
    return std::dynamic_pointer_cast<IAsyncCoreService>(instance);
}

void CoreServiceInitializer::CreateServiceInstance()
{
    // An existing instance is kept, so a repeated start neither builds a second object nor
    // subscribes to its events twice.
    if (instance) return;
    const TypeInfo* type = ServiceType();
    const TypeInfo* identifying = ServiceIdentifyingType();
    if (type == nullptr) return;
    // The type name may come from a remote patch: check its kind before anything is constructed.
    if (identifying != nullptr && !type->IsAssignableTo(*identifying)) {
        Exceptions::Throw(InvalidCastError(
            CompositeFormatOf("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                              type->FullName(), identifying->FullName())
                .Text()));
        return;
    }
    std::shared_ptr<Object> created = Utility::ReflectionUtility::CreateInstance(type);
    // The check above compares only with the identifying type and is skipped when that is null;
    // this one makes sure the object has the start and stop hooks. It also catches a null result.
    // The object is still in a local here, so a refusal leaves `instance` and the slot untouched.
    if (!std::dynamic_pointer_cast<ICoreServiceBase>(created)) {
        Exceptions::Throw(InvalidCastError(
            CompositeFormatOf("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                              type->FullName(), identifying != nullptr ? identifying->FullName() : std::string())
                .Text()));
        return;
    }
    instance = std::move(created);
    // Must follow the assignment, because AsyncService looks the service up through `instance`.
    FollowAsyncEvents();
    if (coreProperty) Core::SetSlot(*coreProperty, instance);
}

void CoreServiceInitializer::ClearServiceInstance()
{
    // Must come before the reset: the service is found through `instance`, and once that is empty
    // the handlers could no longer be removed from a service someone else still holds.
    LeaveAsyncEvents();
    instance.reset();
    isServiceInitialized = false;
    if (coreProperty) Core::SetSlot(*coreProperty, nullptr);
}

void CoreServiceInitializer::FollowAsyncEvents()
{
    const std::shared_ptr<IAsyncCoreService> service = AsyncService();
    if (!service) return;
    onSucceeded = ::Engine::MakeDelegate<>(lifetime.Guard([this] { OnAsyncInitialized(true); }));
    onFailed = ::Engine::MakeDelegate<>(lifetime.Guard([this] { OnAsyncInitialized(false); }));
    onDeinitialized = ::Engine::MakeDelegate<>(lifetime.Guard([this] { OnAsyncDeinitialized(); }));
    service->AddInitializationSucceeded(onSucceeded);
    service->AddInitializationFailed(onFailed);
    service->AddDeinitialized(onDeinitialized);
}

void CoreServiceInitializer::LeaveAsyncEvents()
{
    if (const std::shared_ptr<IAsyncCoreService> service = AsyncService()) {
        if (onSucceeded) service->RemoveInitializationSucceeded(onSucceeded);
        if (onFailed) service->RemoveInitializationFailed(onFailed);
        if (onDeinitialized) service->RemoveDeinitialized(onDeinitialized);
    }
    // Cleared even when no service was found. A second call, such as the destructor's after
    // ClearServiceInstance, then finds nothing to remove.
    onSucceeded.reset();
    onFailed.reset();
    onDeinitialized.reset();
}

void CoreServiceInitializer::OnAsyncInitialized(bool success)
{
    // The flag is set before the callback runs, so code inside the callback already sees the new
    // state.
    isServiceInitialized = success;
    // Emptying the member first lets the callback request another start without its new callback
    // being wiped, and a repeated event finds nothing left to call.
    InitializeCallback callback = std::exchange(initializeCallback, nullptr);
    if (callback) callback(success);
}

// Also runs when the service stops without DeinitializeService having been called; then only the
// flag changes.
void CoreServiceInitializer::OnAsyncDeinitialized()
{
    isServiceInitialized = false;
    DeinitializeCallback callback = std::exchange(deinitializeCallback, nullptr);
    if (callback) callback();
}

void CoreServiceInitializer::InitializeService(InitializeCallback callback)
{
    if (isServiceInitialized) {
        callback(true);
        return;
    }
    if (const std::shared_ptr<IAsyncCoreService> service = AsyncService()) {
        // Stored before the service is called, since its event may fire inside Initialize and
        // would otherwise find no callback.
        initializeCallback = std::move(callback);
        HALVERN_LOG.InfoFormat("Will initialize service asynchronously: {0}", ShortName(ServiceIdentifyingType()));
        try {
            service->Initialize();
        } catch (const std::exception& error) {
            HALVERN_LOG.ErrorFormat("Service '{0}' failed to initialize: {1}", ToString(), error.what());
            // A throw takes the same path as the failure event, so the waiting caller is still
            // answered. If an event has already answered during the call, the callback is gone
            // from the member and is not run a second time.
            OnAsyncInitialized(false);
        }
        return;
    }
    const std::shared_ptr<ICoreServiceBase> service = Service();
    if (!service) {
        callback(false);
        return;
    }
    if (instance->GetTypeInfo().Name() != kQuietServiceName) {
        HALVERN_LOG.InfoFormat("Will initialize service synchronously: {0}", ShortName(ServiceIdentifyingType()));
    }
    try {
        service->Initialize();
    } catch (const std::exception& error) {
        // A synchronous service reports failure by throwing from its start hook.
        HALVERN_LOG.ErrorFormat("Service '{0}' failed to initialize: {1}", ToString(), error.what());
    }
    // The service's own flag decides the outcome, not the absence of an exception: a start that
    // returns normally but leaves IsInitialized false is reported as failed.
    isServiceInitialized = service->IsInitialized();
    callback(isServiceInitialized);
}

void CoreServiceInitializer::DeinitializeService(DeinitializeCallback callback)
{
    if (const std::shared_ptr<IAsyncCoreService> service = AsyncService()) {
        deinitializeCallback = std::move(callback);
        try {
            service->Deinitialize();
        } catch (const std::exception& error) {
            HALVERN_LOG.ErrorFormat("Service '{0}' failed to deinitialize: {1}", ToString(), error.what());
            OnAsyncDeinitialized();
        }
        return;
    }
    if (const std::shared_ptr<ICoreServiceBase> service = Service()) {
        try {
            service->Deinitialize();
        } catch (const std::exception& error) {
            HALVERN_LOG.ErrorFormat("Service '{0}' failed to deinitialize: {1}", ToString(), error.what());
        }
    }
    // Reached after a clean stop, a logged throw or with no instance at all, so the caller gets
    // its answer in each case and can go on to the next service.
    isServiceInitialized = false;
    callback();
}

}  // namespace Halvern::Initialization
