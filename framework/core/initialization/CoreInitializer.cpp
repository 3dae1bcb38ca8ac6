/*
 * Runs the framework's start and stop as chains of callbacks. A start loads the local
 * configuration, sets up the remote configuration handler and may wait for it, then builds a
 * dependency-sorted service list and initializes it one entry at a time. A stop walks the same
 * list backwards, then stops the handler and drops the configuration. The list and the state flags
 * are shared by these steps, so a flag must change before the step that relies on it. A stop is
 * accepted only after a successful start.
 */
#include "framework/core/initialization/CoreInitializer.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/ExtensionMethods.h"
#include "framework/core/Log.h"
#include "framework/core/config/Config.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/config/ServicesFacadeConfigNode.h"
#include "framework/core/initialization/IRemoteConfigHandler.h"
#include "framework/core/initialization/TypeConfigurableCoreServiceInitializer.h"
#include "framework/core/initialization/TypeCoreServiceInitializer.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/IPluginsService.h"
#include "framework/core/services/ServiceDeclarations.h"
#include "framework/core/utility/CompositeFormat.h"

namespace Halvern::Initialization {

namespace {

using InitializerPtr = std::shared_ptr<CoreServiceInitializer>;

// Whether initializer `c` stands for the listed type: by implementation or identifying interface, and loosely
// (either way assignable) for an obsolete listed type.
bool Matches(const CoreServiceInitializer& c, const ServiceDependency& dependency)
{
    const TypeInfo* listed = dependency.type;
    if (listed == nullptr) return false;  // a name that no longer resolves matches nothing
    if (c.ServiceType() == listed || c.ServiceIdentifyingType() == listed) return true;
    const TypeInfo* identifying = c.ServiceIdentifyingType();
    // An obsolete type is compared in both directions, so a listed base matches a service
    // identified by a derived interface, and a listed derived type matches one identified by its
    // base.
    return listed->IsObsolete() && identifying != nullptr &&
           (identifying->IsAssignableTo(*listed) || listed->IsAssignableTo(*identifying));
}

std::string FullNameOf(const TypeInfo* type)
{
    return type != nullptr ? type->FullName() : std::string();
}

// The initializers of `list` that match any entry of `dependencies`, in list order.
std::vector<InitializerPtr> Matching(const std::vector<InitializerPtr>& list,
                                     const std::vector<ServiceDependency>& dependencies)
{
    std::vector<InitializerPtr> found;
    for (const InitializerPtr& candidate : list) {
        // Testing each candidate once against all entries keeps it from appearing twice when two
        // entries name the same service.
        const bool any = std::any_of(dependencies.begin(), dependencies.end(),
                                     [&](const ServiceDependency& entry) { return Matches(*candidate, entry); });
        if (any) found.push_back(candidate);
    }
    return found;
}

// The error of an unmet required list, or empty when every listed service exists exactly once.
std::string RequiredListError(const CoreServiceInitializer& service, const std::vector<InitializerPtr>& list)
{
    std::vector<std::string> missing;
    std::string redundant;
    // The list is dereferenced unchecked, so the caller must first make sure that the service
    // declares one.
    for (const ServiceDependency& entry : *service.RequiredServices()) {
        std::vector<const CoreServiceInitializer*> matching;
        for (const InitializerPtr& candidate : list) {
            if (Matches(*candidate, entry)) matching.push_back(candidate.get());
        }
        // No match means missing, one match is right, and two or more are redundant. With A
        // matched by nothing and B by two services, the message names A as missing and lists both
        // implementations of B.
        if (matching.empty()) {
            // An entry whose type did not resolve has only its written name left to report.
            missing.push_back("'" + (entry.type != nullptr ? entry.type->FullName() : entry.typeName) + "'");
        } else if (matching.size() > 1) {
            redundant += "\n'" + FullNameOf(entry.type) + "': ";
            for (const CoreServiceInitializer* implementation : matching)
                redundant += "'" + FullNameOf(implementation->ServiceType()) + "', ";
        }
    }
    if (missing.empty() && redundant.empty()) return {};
    std::string message = "Cannot Initialize Core. Services required by '" + FullNameOf(service.ServiceType()) +
                          "' are not set up correctly.";
    if (!missing.empty()) {
        message += "\nMissing required services: ";
        for (std::size_t i = 0; i < missing.size(); ++i)
            message += (i > 0 ? ", " : "") + missing[i];
        message += ".";
    }
    if (!redundant.empty()) message += "\nRedundant implementations found of required service types:" + redundant;
    message +=
        "\nCheck Service Facade Config Node, install missing services or remove redundant implementations of "
        "services.";
    return message;
}

}  // namespace

CoreInitializer::CoreInitializer() = default;

CoreInitializer::~CoreInitializer() = default;

void CoreInitializer::InitializeLocalConfig()
{
    // A configuration loaded by an earlier failed attempt is kept, so a retry does not load it
    // again. FinishDeinitialization resets it, and the next start then loads afresh.
    if (config) return;
    std::shared_ptr<::Halvern::Config::Config> loaded = ::Halvern::Config::ConfigTools::LoadConfig(false);
    Core::SetConfig(loaded);
    config = std::move(loaded);
}

std::shared_ptr<::Halvern::Config::ServicesFacadeConfigNode> CoreInitializer::ServicesFacadeConfigNode()
{
    using Node = ::Halvern::Config::ServicesFacadeConfigNode;
    if (!servicesFacadeConfigNode) {
        servicesFacadeConfigNode = config ? config->GetConfigNode<Node>(Node::kKey) : nullptr;
        // A default node stands in when the configuration or its node is absent, so callers can
        // dereference the result without a null check. It is cached like a real one until
        // deinitialization.
        if (!servicesFacadeConfigNode) servicesFacadeConfigNode = std::make_shared<Node>();
    }
    return servicesFacadeConfigNode;
}

void CoreInitializer::Initialize(InitializeCallback callback)
{
    if (isInitialized) {
        HALVERN_LOG.Warning("Core is already initialized. Cannot initialize it again until it's deinitialized.");
        return;
    }
    if (isInitializing) {
        HALVERN_LOG.Warning(
            "Core is in process of initialization. Cannot Initialize it again until current initialization process "
            "fails or until it's deinitialized.");
        return;
    }
    // Set before any work begins, because the handler's and the services' callbacks ignore their
    // reports while this flag is false.
    isInitializing = true;
    initializationCallback = std::move(callback);
    try {
        // Loading comes first because the handler's type name, the wait setting and the ignored
        // failures are all read from this configuration.
        InitializeLocalConfig();
    } catch (const std::exception& error) {
        Fail(std::string("Core initialization failed. The configuration could not be loaded: ") + error.what());
        return;
    }
    try {
        CreateRemoteConfigHandler();
    } catch (const std::exception& error) {
        Fail(std::string("Core initialization failed. The remote config handler could not be started: ") +
             error.what());
    }
}

void CoreInitializer::CreateRemoteConfigHandler()
{
    // A retry after a failed start keeps the handler of the earlier attempt, which already listens.
    if (!remoteConfigHandler) {
        const std::string& typeName = ServicesFacadeConfigNode()->remoteConfigHandlerTypeName;
        const TypeInfo* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(typeName);
        // The name may come from a remote patch: check its kind before anything is constructed.
        if (type != nullptr && !type->IsAssignableTo(TypeOf<IRemoteConfigHandler>())) {
            HALVERN_LOG.ErrorFormat("'{0}' is not an implementation of '{1}'. Invalid 'Services Facade Config'.",
                                    type->FullName(), TypeOf<IRemoteConfigHandler>().FullName());
            // A type of the wrong kind is treated like an absent one: the error is logged and the
            // start goes on without a handler.
            type = nullptr;
        } else if (type == nullptr && !typeName.empty()) {
            HALVERN_LOG.ErrorFormat("Remote config handler type '{0}' was not found.", typeName);
        }
        std::shared_ptr<IRemoteConfigHandler> handler =
            type != nullptr ? std::dynamic_pointer_cast<IRemoteConfigHandler>(
                                  Utility::ReflectionUtility::CreateInstance(type))  // may raise: no client
                            : nullptr;
        if (handler) {
            remoteConfigHandler = handler;
            Core::SetRemoteConfigHandler(handler);
            if (handler->IsAwaitable() && ServicesFacadeConfigNode()->waitForRemoteConfig) {
                // The services start once the handler has its first outcome; it calls back exactly once.
                auto called = std::make_shared<bool>(false);
                // The flag lives on the heap so that copies of this callback share it; a bool
                // captured by value would be separate in each copy. The isInitializing test also
                // drops an outcome that arrives after the start has ended.
                handler->Initialize(lifetime.Guard([this, called] {
                    if (*called || !isInitializing) return;
                    *called = true;
                    InitializeServices();
                }));
                // From here the start continues in the callback above, so falling through would
                // start the services a second time.
                return;
            }
            // The outcome is not awaited on this path, so the services start right away with
            // whatever configuration is there.
            handler->Initialize(nullptr);
        }
    }
    InitializeServices();
    if (!::Halvern::Config::ConfigTools::IsConfigFileUnchanged()) {
        if (const auto plugins = Core::Plugins()) plugins->LogEvent("core_config_hash_mismatch");
    }
}

void CoreInitializer::InitializeServices()
{
    try {
        Exceptions::Initialize(config ? config->GetPropertyTree("diagnostics").get() : nullptr);
        // A list left by a failed attempt, or by a stop that kept its instances, is used again
        // without a rebuild. When BuildServiceList returns false it has already reported the
        // failure, so nothing more is reported here.
        if (coreServiceInitializers.empty() && !BuildServiceList()) return;
        // All instances are created before the first one is initialized, so a service that is
        // starting can look up another through GetService even if that one comes later in the
        // order.
        for (const InitializerPtr& service : coreServiceInitializers)
            service->CreateServiceInstance();
        currentlyInitializedServiceIndex = 0;
        InitializeSequential();
    } catch (const std::exception& error) {
        Fail(std::string("Core initialization failed. ") + error.what());
    }
}

// Builds the candidates in two groups, checks their required lists while sorting, and stores the
// result only on success. After a failed build the stored list is still empty, so the next attempt
// builds it again. A false return means that the completion callback has already been handled.
bool CoreInitializer::BuildServiceList()
{
    const std::vector<const TypeInfo*> discovered =
        Utility::ReflectionUtility::GetInheritingTypes(TypeOf<ICoreService>(), true, true);

    std::vector<const TypeInfo*> configurableInterfaces;
    std::vector<InitializerPtr> configurable;
    for (const TypeInfo* type : discovered) {
        // Only types with a declared type key are configurable; they get an initializer that picks
        // the implementation from the configuration.
        if (ServiceDeclarations::TypeKey(*type) == nullptr) continue;
        auto initializer = std::make_shared<TypeConfigurableCoreServiceInitializer>(type, config);
        initializer->Initialize();
        configurableInterfaces.push_back(type);
        configurable.push_back(std::move(initializer));
    }
    std::vector<InitializerPtr> list;
    for (const TypeInfo* type : discovered) {
        if (type->IsInterface() || type->IsAbstract()) continue;
        const bool configured = std::any_of(
            configurableInterfaces.begin(), configurableInterfaces.end(),
            [type](const TypeInfo* configurableInterface) { return type->IsAssignableTo(*configurableInterface); });
        // An implementation of a configurable interface is left out here, since that interface's
        // own initializer stands for it. With two implementations of one such interface, neither
        // is added alone and the interface adds at most one entry, so the required-list check does
        // not see them as redundant.
        if (!configured) list.push_back(std::make_shared<TypeCoreServiceInitializer>(*type));
    }
    for (const InitializerPtr& initializer : configurable) {
        if (initializer->CanCreateInstance()) list.push_back(initializer);
    }
    for (const InitializerPtr& initializer : list) {
        const TypeInfo* identifying = initializer->ServiceIdentifyingType();
        // A service without an identifying type gets no core slot.
        initializer->SetCoreProperty(identifying != nullptr ? Core::SlotOf(*identifying) : std::nullopt);
    }

    bool requiredListsMet = true;
    // An unmet list is logged and remembered instead of raised, so the sort can go on and the
    // problems of other services are logged in the same run.
    const auto dependenciesOf = [&](const InitializerPtr& service) {
        std::vector<InitializerPtr> dependencies;
        if (service->RequiredServices()) {
            const std::string error = RequiredListError(*service, list);
            if (!error.empty()) {
                HALVERN_LOG.Error(error);
                requiredListsMet = false;
            }
            dependencies = Matching(list, *service->RequiredServices());
        }
        // A service that declares neither list depends on nothing.
        if (service->InitializeAfterServices()) {
            for (InitializerPtr& later : Matching(list, *service->InitializeAfterServices()))
                dependencies.push_back(std::move(later));
        }
        return dependencies;
    };
    std::vector<InitializerPtr> sorted;
    try {
        // InitializeSequential walks the result from index 0, so a service must come after its
        // dependencies: if A requires B, B has to stand before A.
        sorted = ExtensionMethods::TopologicalSort(list, dependenciesOf);
    } catch (const InvalidOperationError& error) {
        Fail(CompositeFormatOf("Core initialization failed. Cyclic dependency between services found. Details can "
                               "be found in inner exception:\n'{0}'",
                               error.what())
                 .Text());
        return false;
    }
    if (!requiredListsMet) {
        // The details were logged during the sort, so this finishes directly instead of going
        // through Fail with another message.
        OnInitializationFinished(false);
        return false;
    }
    // Stored only now, because InitializeServices takes a list that is not empty as complete and
    // sorted.
    coreServiceInitializers = std::move(sorted);
    return true;
}

void CoreInitializer::InitializeSequential()
{
    // Running past the end means success, and an empty list therefore succeeds at once.
    if (currentlyInitializedServiceIndex >= coreServiceInitializers.size()) {
        OnInitializationFinished(true);
        return;
    }
    const std::size_t index = currentlyInitializedServiceIndex;
    // A copy of the pointer is held because the completion callback may run inside
    // InitializeService and deinitialize the core, which clears the list and would otherwise
    // destroy the initializer in mid-call.
    const InitializerPtr service = coreServiceInitializers[index];
    auto called = std::make_shared<bool>(false);
    // The index is captured by value, so the report is tied to this service and not to the shared
    // index, which moves on. A second report would start the following service twice, hence the
    // flag.
    service->InitializeService(lifetime.Guard([this, index, called](bool success) {
        if (*called || !isInitializing) return;  // a report after the start ended
        *called = true;
        OnServiceInitialized(index, success);
    }));
}

void CoreInitializer::OnServiceInitialized(std::size_t index, bool success)
{
    const InitializerPtr& service = coreServiceInitializers[index];
    HALVERN_LOG.InfoFormat("Initialize service of type '{0}'", service->ToString());
    const std::vector<std::string>& ignored = ServicesFacadeConfigNode()->ignoredInitializationFailureTypes;
    const std::string name = FullNameOf(service->ServiceType());
    // A failure is passed over when the service does not insist on success or when its full
    // implementation name is in the ignored list, matched exactly. If the service at index 1 of 3
    // fails this way, the start goes on with index 2; otherwise the whole start ends as failed.
    if (success || !service->FailCoreInitializationOnServiceInitializationFail() ||
        std::find(ignored.begin(), ignored.end(), name) != ignored.end()) {
        currentlyInitializedServiceIndex = index + 1;
        InitializeSequential();
        return;
    }
    HALVERN_LOG.ErrorFormat("Core initialization failed. Service that failed to initialize is '{0}'", name);
    OnInitializationFinished(false);
}

void CoreInitializer::Fail(const std::string& message)
{
    HALVERN_LOG.Error(message);
    OnInitializationFinished(false);
}

void CoreInitializer::OnInitializationFinished(bool result)
{
    HALVERN_LOG.InfoFormat("'{0}' initialization finished with {1}.", Core::kFullName, result ? "success" : "failure");
    // The state is settled before the callback runs, so the callback may itself retry a failed
    // start or stop a successful one.
    isInitializing = false;
    isInitialized = result;
    currentlyInitializedServiceIndex = 0;
    // Moving the callback out first leaves the member free for a start made from within it, whose
    // own callback would otherwise be overwritten.
    InitializeCallback callback = std::exchange(initializationCallback, nullptr);
    if (callback) callback(result);
}

void CoreInitializer::Deinitialize(DeinitializeCallback callback)
{
    Deinitialize(true, std::move(callback));
}

void CoreInitializer::Deinitialize(bool clearServiceInstances, DeinitializeCallback callback)
{
    if (!isInitialized) {
        HALVERN_LOG.Warning("Cannot start deinitialization process until Core is initialized.");
        // A refused stop still runs its callback at once, so a caller that waits for it is not
        // left hanging.
        if (callback) callback();
        return;
    }
    if (isDeinitializing) {
        HALVERN_LOG.Warning(
            "Core is being deinitialized. Cannot start another deinitialization process until current one is "
            "finished.");
        if (callback) callback();
        return;
    }
    isDeinitializing = true;
    deinitializationCallback = std::move(callback);
    clearOnDeinitialize = clearServiceInstances;
    HALVERN_LOG.InfoFormat("Deinitializing Core class of type '{0}'", Core::kFullName);
    // The argument is a count of services still to stop, not an index. With three services the
    // calls get 3, 2, 1 and 0, which stops indices 2, 1 and 0.
    DeinitializeService(coreServiceInitializers.size());
}

void CoreInitializer::DeinitializeService(std::size_t remaining)
{
    // The handler is stopped after the services, so it remains available to them while they shut
    // down.
    if (remaining == 0) {
        if (!remoteConfigHandler) {
            FinishDeinitialization();
            return;
        }
        remoteConfigHandler->Deinitialize(lifetime.Guard([this] {
            Core::SetRemoteConfigHandler(nullptr);
            remoteConfigHandler.reset();
            FinishDeinitialization();
        }));
        return;
    }
    const std::size_t index = remaining - 1;
    // The copy keeps the initializer alive while its own call is running, since the last report
    // can lead to FinishDeinitialization, which may clear the list.
    const InitializerPtr service = coreServiceInitializers[index];
    HALVERN_LOG.InfoFormat("Deinitialize service of type '{0}'", service->ToString());
    auto called = std::make_shared<bool>(false);
    service->DeinitializeService(lifetime.Guard([this, index, called] {
        // A repeated report would stop the services below this one a second time.
        if (*called) return;
        *called = true;
        DeinitializeService(index);
    }));
}

void CoreInitializer::FinishDeinitialization()
{
    // Without clearing, the sorted list and its instances survive, GetService still finds them,
    // and the next start skips BuildServiceList.
    if (clearOnDeinitialize) {
        for (const InitializerPtr& service : coreServiceInitializers)
            service->ClearServiceInstance();
        coreServiceInitializers.clear();
    }
    if (config) config->ClearWeakReferences();
    // The configuration and its cached node go together, since a kept node would carry old
    // settings into the next start.
    config.reset();
    servicesFacadeConfigNode.reset();
    isInitialized = false;
    isDeinitializing = false;
    // The flags are reset and the callback moved out before it runs, so it can start the core
    // again straight away.
    DeinitializeCallback callback = std::exchange(deinitializationCallback, nullptr);
    if (callback) callback();
}

std::shared_ptr<Object> CoreInitializer::GetService(const TypeInfo& type) const
{
    // The search follows initialization order, so when several implementations fit the type, the
    // one that starts first is returned. The result is null when none fits or before the list has
    // been built.
    for (const InitializerPtr& service : coreServiceInitializers) {
        const TypeInfo* implementation = service->ServiceType();
        if (implementation != nullptr && implementation->IsAssignableTo(type)) return service->ServiceInstance();
    }
    return nullptr;
}

}  // namespace Halvern::Initialization
