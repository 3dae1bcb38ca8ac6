/*
 * Checks how the declarations attached to a service type as attributes are read back: which
 * services it requires, which ones it starts after, and whether its failure fails the core start.
 * The fixture registers small types with different mixes of service-form and module-form
 * attributes, and the tests pass their TypeInfo to ServiceDeclarations. Lists come back as
 * optionals, which keeps a type that declares nothing apart from one that declares an empty list.
 * The last test instead walks the whole type registry and holds the core module's configurable
 * interfaces to common rules.
 */
#include "framework/core/services/ServiceDeclarations.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/engine_host/IEngineHostService.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/services/CoreService.h"
#include "framework/core/services/ICoreService.h"
#include "framework/core/services/InitializeAfterModulesAttribute.h"
#include "framework/core/services/InitializeAfterServicesAttribute.h"
#include "framework/core/services/RequiredModulesAttribute.h"
#include "framework/core/services/RequiredServicesAttribute.h"
#include "framework/core/services/ServiceInitializationConfigurationAttribute.h"

namespace {

using Halvern::ServiceDeclarations;
using Halvern::TypeInfo;
using Halvern::TypeOf;
using Names = std::optional<std::vector<std::string>>;

// Carries no attributes, so it leaves the fatal question to the implementation. The virtual base
// lets a class that also reaches ICoreService virtually through another parent share one
// ICoreService subobject.
class IFixtureService : public virtual Halvern::ICoreService {};

// One implementation per way of declaring the lists; each service stands for what a real one declares.
class Service : public Halvern::CoreService {
    HALVERN_OBJECT(Service)

protected:
    // The hooks do nothing, as these tests only read declarations and start no service.
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};
// Gets both attribute forms with different names in each, so the names returned show which form
// was read.
class BothForms final : public Service {
    HALVERN_OBJECT(BothForms)
};
// Not final, because the inheritance case below derives from it.
class ModulesOnly : public Service {
    HALVERN_OBJECT(ModulesOnly)
};
class DerivedFromModulesOnly final : public ModulesOnly {
    HALVERN_OBJECT(DerivedFromModulesOnly)
};
// Gets the service attributes with no names in them, whereas Undeclared gets no attributes at all.
// The two must give different results.
class EmptyLists final : public Service {
    HALVERN_OBJECT(EmptyLists)
};
class Undeclared final : public Service {
    HALVERN_OBJECT(Undeclared)
};
class FatalImplementation final : public Service, public IFixtureService {
    HALVERN_OBJECT(FatalImplementation)
};

class ServiceDeclarationsTest : public testing::Test {
protected:
    // Runs once per suite rather than per test, as the tests only read the registry.
    // ServiceListTest inherits it, so a run of both suites registers this module name twice in one
    // process.
    static void SetUpTestSuite()
    {
        Halvern::RegisterCoreTypes();
        Halvern::Utility::ReflectionUtility::RegisterModule("declaration_tests", [](Halvern::TypeRegistrar& types) {
            using Halvern::InitializeAfterModulesAttribute;
            using Halvern::InitializeAfterServicesAttribute;
            using Halvern::RequiredModulesAttribute;
            using Halvern::RequiredServicesAttribute;
            using Halvern::ServiceInitializationConfigurationAttribute;
            // Declarations only: the types are not declared services, which the framework start would discover.
            types.Add<IFixtureService>("Halvern.Tests.IFixtureService");
            types.Add<Service>("Halvern.Tests.Service");
            // The service form wins here: the required list is IEngineHostService and not
            // OldRequired, and the after list is Gone and not OldAfter. No type is registered here
            // under the name Halvern.Tests.Gone, so it also serves as the name that cannot be
            // resolved.
            types.Add<BothForms>("Halvern.Tests.BothForms")
                .Attribute(RequiredModulesAttribute(std::vector<std::string>{"Halvern.Tests.OldRequired"}))
                .Attribute(RequiredServicesAttribute::Of<Halvern::Engine::IEngineHostService>())
                .Attribute(InitializeAfterModulesAttribute(std::vector<std::string>{"Halvern.Tests.OldAfter"}))
                .Attribute(InitializeAfterServicesAttribute(std::vector<std::string>{"Halvern.Tests.Gone"}));
            // With no service form present, the module form is read. Both names belong to types
            // registered here, so they can be resolved.
            types.Add<ModulesOnly>("Halvern.Tests.ModulesOnly")
                .Attribute(RequiredModulesAttribute(std::vector<std::string>{"Halvern.Tests.Service"}))
                .Attribute(InitializeAfterModulesAttribute(std::vector<std::string>{"Halvern.Tests.BothForms"}));
            // The base is registered explicitly, so the registry knows the parent and the missing
            // lists are not due to a missing link.
            types.Add<DerivedFromModulesOnly>("Halvern.Tests.DerivedFromModulesOnly").Base<ModulesOnly>();
            // An attribute built without arguments still counts as a declaration, so the result is
            // an empty list and not nullopt.
            types.Add<EmptyLists>("Halvern.Tests.EmptyLists")
                .Attribute(RequiredServicesAttribute())
                .Attribute(InitializeAfterServicesAttribute());
            types.Add<Undeclared>("Halvern.Tests.Undeclared");
            types.Add<FatalImplementation>("Halvern.Tests.FatalImplementation")
                .Attribute(ServiceInitializationConfigurationAttribute(true));
        });
    }
};

struct ListCase {
    const char* name;
    // A function pointer and not a TypeInfo reference: the rows are built before SetUpTestSuite
    // registers the types, so the lookup has to wait until the test body calls it.
    const TypeInfo& (*type)();
    // In both lists nullopt means that nothing was declared, and an empty vector that an empty
    // list was.
    Names required;
    Names after;
};

class ServiceListTest : public ServiceDeclarationsTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ServiceListTest, ReadsTheServiceFormBeforeTheModuleFormAndTellsAbsentFromEmpty)
{
    const TypeInfo& type = GetParam().type();
    // The optionals are compared whole, so nullopt and an empty vector do not count as equal.
    EXPECT_EQ(ServiceDeclarations::RequiredServiceNames(type), GetParam().required);
    EXPECT_EQ(ServiceDeclarations::InitializeAfterServiceNames(type), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceListTest,
    testing::Values(ListCase{"BothForms", &TypeOf<BothForms>,
                             std::vector<std::string>{"Halvern.Engine.IEngineHostService"},
                             std::vector<std::string>{"Halvern.Tests.Gone"}},
                    ListCase{"ModulesOnly", &TypeOf<ModulesOnly>, std::vector<std::string>{"Halvern.Tests.Service"},
                             std::vector<std::string>{"Halvern.Tests.BothForms"}},
                    ListCase{"EmptyLists", &TypeOf<EmptyLists>, std::vector<std::string>{}, std::vector<std::string>{}},
                    ListCase{"Undeclared", &TypeOf<Undeclared>, std::nullopt, std::nullopt},
                    // Lists are the type's own: a subclass does not inherit its base's.
                    ListCase{"NotInherited", &TypeOf<DerivedFromModulesOnly>, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceDeclarationsTest, AnUnresolvedNameKeepsItsEntryWithoutAType)
{
    const auto after = ServiceDeclarations::InitializeAfterServices(TypeOf<BothForms>());
    // The two asserts guard the dereference and the index that follow, which would be undefined on
    // an absent or empty list.
    ASSERT_TRUE(after.has_value());
    ASSERT_EQ(after->size(), 1u);
    EXPECT_EQ((*after)[0].typeName, "Halvern.Tests.Gone");
    EXPECT_EQ((*after)[0].type, nullptr);

    // The counterpart: ModulesOnly names Halvern.Tests.Service, which is registered, so its entry
    // carries the type.
    const auto required = ServiceDeclarations::RequiredServices(TypeOf<ModulesOnly>());
    ASSERT_TRUE(required.has_value());
    ASSERT_EQ(required->size(), 1u);
    // Compares addresses, so the entry has to point at the very TypeInfo that TypeOf returns.
    EXPECT_EQ((*required)[0].type, &TypeOf<Service>());
    EXPECT_FALSE(ServiceDeclarations::RequiredServices(TypeOf<Undeclared>()).has_value());
}

TEST_F(ServiceDeclarationsTest, TheInterfaceDecidesTheFatalFlagBeforeTheImplementation)
{
    const TypeInfo& host = TypeOf<Halvern::Engine::IEngineHostService>();  // declared fatal
    const TypeInfo& plain = TypeOf<IFixtureService>();                     // declares nothing
    // The interface is fatal and the implementation says nothing, so the interface alone is
    // enough.
    EXPECT_TRUE(ServiceDeclarations::FailsCoreInitialization(&host, &TypeOf<Undeclared>()));
    // The interface says nothing, so the implementation's own attribute decides. The next line
    // gives the same answer with no interface at all.
    EXPECT_TRUE(ServiceDeclarations::FailsCoreInitialization(&plain, &TypeOf<FatalImplementation>()));
    EXPECT_TRUE(ServiceDeclarations::FailsCoreInitialization(nullptr, &TypeOf<FatalImplementation>()));
    EXPECT_FALSE(ServiceDeclarations::FailsCoreInitialization(&plain, &TypeOf<Undeclared>()));
    // Null is accepted on both sides and means not fatal.
    EXPECT_FALSE(ServiceDeclarations::FailsCoreInitialization(nullptr, nullptr));
}

// The start-up finds configurable interfaces among the types that implement the service marker; one of ours
// registered outside that family, or without the identifying mark, would silently never start.
TEST_F(ServiceDeclarationsTest, EveryConfigurableInterfaceIsAnIdentifyingServiceInterface)
{
    const TypeInfo& marker = TypeOf<Halvern::ICoreService>();
    // Counts the types checked, because a loop that matched nothing would otherwise pass without
    // testing anything.
    int configurable = 0;
    for (const TypeInfo* type : Halvern::Utility::ReflectionUtility::GetAllTypes()) {
        const auto* key = ServiceDeclarations::TypeKey(*type);
        // A type without a key is not configurable. Types of other modules, such as those that
        // tests register in the same process, are left out.
        if (key == nullptr || type->Module() != Halvern::kCoreModuleName) continue;
        ++configurable;
        // Adds the type's name to a failure inside the loop, which would otherwise not say which
        // type broke the rule.
        SCOPED_TRACE(type->FullName());
        EXPECT_TRUE(type->IsInterface());
        EXPECT_TRUE(type->IsAssignableTo(marker));
        EXPECT_TRUE(ServiceDeclarations::IsIdentifyingType(*type));
        EXPECT_TRUE(key->TypeKey.starts_with("servicesFacade/servicesConfig/"));
    }
    EXPECT_GT(configurable, 0);
}

}  // namespace
