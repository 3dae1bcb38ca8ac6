/*
 * Implements scripted services and registers them with reflection so that start order,
 * dependencies and failures can be tested. Each service finds its outcome by its own type name and
 * writes its starts and stops to the static journal in FixtureScript, which tests compare with the
 * expected order. Synchronous fixtures fail by throwing, asynchronous ones by passing false to
 * their callback some posts later. Since the script is static, it carries over between tests until
 * ResetFixtureJournal is called.
 */
#include "tests/framework/core/initialization/StartFixtures.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceIdentifyingTypeAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/core/services/ServiceTypeKeyAttribute.h"

namespace CoreTests {

namespace {

using namespace Halvern;

// Names without an entry succeed, so a test scripts just the failures. The key is the short type
// name, such as FirstService, not the registered CoreTests.FirstService.
Outcome OutcomeOf(const std::string& name)
{
    const auto found = FixtureScript::outcomes.find(name);
    return found != FixtureScript::outcomes.end() ? found->second : Outcome::Succeed;
}

// Reposts itself until the count runs down: with 3 it posts a step for 2, that posts a step for 1,
// and that posts fn, three posts in all. Zero or a negative count still posts once, so fn never
// runs inside the caller. The lambda is mutable because it moves fn on to the next step.
void AfterFrames(int frames, std::function<void()> fn)
{
    if (frames <= 1) {
        Engine::Post(std::move(fn));
        return;
    }
    Engine::Post([frames, fn = std::move(fn)]() mutable { AfterFrames(frames - 1, std::move(fn)); });
}

// Registers a service interface together with the configuration path that selects its
// implementation. Key first becomes servicesFacade/servicesConfig/fixture_first, so the JSON entry
// fixture_first must name the implementing class. A misspelt key would leave the slot
// unconfigured.
template <class I>
void AddSlot(TypeRegistrar& types, std::string fullName, const std::string& key, bool fatal = false)
{
    types.Add<I>(std::move(fullName))
        .template Interface<ICoreService>()
        .Attribute(ServiceIdentifyingTypeAttribute())
        .Attribute(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/fixture_" + key))
        .Attribute(ServiceInitializationConfigurationAttribute(fatal));
}

}  // namespace

void ResetFixtureJournal()
{
    FixtureScript::journal.clear();
    FixtureScript::outcomes.clear();
    // Restores the delay as well, so a test that changed it does not slow down or reorder the next
    // one.
    FixtureScript::asyncDelayFrames = 2;
}

void SyncFixture::OnInitialize()
{
    const std::string name(GetTypeInfo().Name());
    // Journalled before the throw, so a failed start still leaves its entry. Any outcome other
    // than Succeed counts as failure.
    FixtureScript::journal.push_back("start:" + name);
    if (OutcomeOf(name) != Outcome::Succeed) throw std::runtime_error("scripted failure of " + name);
}

void SyncFixture::OnDeinitialize()
{
    FixtureScript::journal.push_back("stop:" + std::string(GetTypeInfo().Name()));
}

void AsyncFixture::OnInitialize(InitializeCallback done)
{
    const std::string name(GetTypeInfo().Name());
    FixtureScript::journal.push_back("start:" + name);
    // The outcome is settled at the start, so changing the script during the delay has no effect
    // on this run.
    const bool success = OutcomeOf(name) == Outcome::Succeed;
    // The callback captures values and not the service itself, so it does not depend on the object
    // still existing when it runs. The "started:" entry is written on failure too, and before
    // done, so that whatever done sets off is journalled after it.
    AfterFrames(FixtureScript::asyncDelayFrames, [done = std::move(done), success, name] {
        FixtureScript::journal.push_back("started:" + name);
        done(success);
    });
}

void AsyncFixture::OnDeinitialize(DeinitializeCallback done)
{
    FixtureScript::journal.push_back("stop:" + std::string(GetTypeInfo().Name()));
    // Stopping completes at once, without the delay used for starting.
    done();
}

void RegisterStartFixtures()
{
    Utility::ReflectionUtility::RegisterModule("core_start_fixtures", [](TypeRegistrar& types) {
        // The two shared bases are marked abstract; the concrete services below name one of them
        // as their base and inherit its journalling.
        types.Add<SyncFixture>("CoreTests.SyncFixture").Base<CoreService>().Abstract();
        types.Add<AsyncFixture>("CoreTests.AsyncFixture").Base<AsyncCoreService>().Abstract();

        AddSlot<IFixtureFirst>(types, "CoreTests.IFixtureFirst", "first");
        AddSlot<IFixtureSecond>(types, "CoreTests.IFixtureSecond", "second");
        AddSlot<IFixtureThird>(types, "CoreTests.IFixtureThird", "third");
        // The true argument marks this slot and the asynchronous one below as fatal; the other
        // AddSlot calls keep the default of false.
        AddSlot<IFixtureFatal>(types, "CoreTests.IFixtureFatal", "fatal", true);
        AddSlot<IFixtureAsyncFatal>(types, "CoreTests.IFixtureAsyncFatal", "asyncFatal", true);
        AddSlot<IFixtureCycleA>(types, "CoreTests.IFixtureCycleA", "cycleA");
        AddSlot<IFixtureCycleB>(types, "CoreTests.IFixtureCycleB", "cycleB");
        // An obsolete name matches loosely: both twin slots count as it.
        types.Add<IFixtureTwin>("CoreTests.IFixtureTwin").Interface<ICoreService>().Obsolete();
        // The twins are written out by hand because their parent interface is IFixtureTwin,
        // whereas AddSlot would attach ICoreService directly. They also carry no initialization
        // configuration attribute.
        types.Add<IFixtureTwinA>("CoreTests.IFixtureTwinA")
            .Interface<IFixtureTwin>()
            .Attribute(ServiceIdentifyingTypeAttribute())
            .Attribute(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/fixture_twinA"));
        types.Add<IFixtureTwinB>("CoreTests.IFixtureTwinB")
            .Interface<IFixtureTwin>()
            .Attribute(ServiceIdentifyingTypeAttribute())
            .Attribute(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/fixture_twinB"));
        AddSlot<IFixtureNeedy>(types, "CoreTests.IFixtureNeedy", "needy");
        AddSlot<IFixtureNoLists>(types, "CoreTests.IFixtureNoLists", "noLists");

        // Registered against their start order, so the order comes from the declarations.
        types.Add<ThirdService>("CoreTests.ThirdService")
            .Base<SyncFixture>()
            .Interface<IFixtureThird>()
            .Attribute(InitializeAfterServicesAttribute(
                std::vector<std::string>{"CoreTests.IFixtureSecond", "CoreTests.IFixtureNotThere"}));
        // Requires the first slot by type, whereas ThirdService above lists names as strings, one
        // of which, IFixtureNotThere, is not registered in this module. Together the declarations
        // give First, Second, Third, the reverse of the registration order.
        types.Add<SecondService>("CoreTests.SecondService")
            .Base<AsyncFixture>()
            .Interface<IFixtureSecond>()
            .Attribute(RequiredServicesAttribute::Of<IFixtureFirst>());
        // An attribute without arguments declares an empty requirement list, which is not the same
        // as having no attribute, as with NoListsService at the end.
        types.Add<FirstService>("CoreTests.FirstService")
            .Base<SyncFixture>()
            .Interface<IFixtureFirst>()
            .Attribute(RequiredServicesAttribute());
        types.Add<FatalService>("CoreTests.FatalService")
            .Base<SyncFixture>()
            .Interface<IFixtureFatal>()
            .Attribute(RequiredServicesAttribute());
        types.Add<AsyncFatalService>("CoreTests.AsyncFatalService")
            .Base<AsyncFixture>()
            .Interface<IFixtureAsyncFatal>()
            .Attribute(RequiredServicesAttribute());
        // CycleA requires CycleB and CycleB requires CycleA, so no start order can satisfy both.
        types.Add<CycleAService>("CoreTests.CycleAService")
            .Base<SyncFixture>()
            .Interface<IFixtureCycleA>()
            .Attribute(RequiredServicesAttribute::Of<IFixtureCycleB>());
        types.Add<CycleBService>("CoreTests.CycleBService")
            .Base<SyncFixture>()
            .Interface<IFixtureCycleB>()
            .Attribute(RequiredServicesAttribute::Of<IFixtureCycleA>());
        types.Add<TwinAService>("CoreTests.TwinAService")
            .Base<SyncFixture>()
            .Interface<IFixtureTwinA>()
            .Attribute(RequiredServicesAttribute());
        types.Add<TwinBService>("CoreTests.TwinBService")
            .Base<SyncFixture>()
            .Interface<IFixtureTwinB>()
            .Attribute(RequiredServicesAttribute());
        // Requires the obsolete interface, which both twin slots match, so this single requirement
        // covers two services.
        types.Add<NeedyService>("CoreTests.NeedyService")
            .Base<SyncFixture>()
            .Interface<IFixtureNeedy>()
            .Attribute(RequiredServicesAttribute::Of<IFixtureTwin>());
        // Carries neither a required nor an initialize-after list, to cover a service that
        // declares nothing about its order.
        types.Add<NoListsService>("CoreTests.NoListsService").Base<SyncFixture>().Interface<IFixtureNoLists>();
    });
}

}  // namespace CoreTests
