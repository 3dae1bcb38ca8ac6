#include "monetization/crosspromo/FactoryRegistry.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/CoreTypes.h"
#include "framework/core/reflection/Object.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "framework/core/reflection/TypeRegistrar.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "monetization/crosspromo/CrossPromoTypes.h"

namespace {

using Halvern::CrossPromo::AdUnit;
using Halvern::CrossPromo::DisplayedAdInfo;
using Halvern::CrossPromo::FactoryRegistry;
using Halvern::CrossPromo::IClickTarget;
using Halvern::CrossPromo::IImpressionTarget;
using Halvern::CrossPromo::IWaterfallsSource;
using Halvern::Tasks::Task;

// The rank is a template argument, so each value makes a type of its own that can be registered
// under its own name. The priority then tells which type a factory really made.
template <int Rank>
class RankedImpressionTarget : public Halvern::Object, public IImpressionTarget {
    HALVERN_OBJECT(RankedImpressionTarget)

    [[nodiscard]] std::int32_t Priority() const override { return Rank; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Task<bool> ExecuteImpression(AdUnit, const DisplayedAdInfo&) override
    {
        // A finished task with false, so a caller would never have to wait for this target.
        return Task<bool>::FromResult(false);
    }
};

class RegisteredClickTarget final : public Halvern::Object, public IClickTarget {
    HALVERN_OBJECT(RegisteredClickTarget)

    [[nodiscard]] std::int32_t Priority() const override { return 5; }
    void Initialize() override {}
    void Deinitialize() override {}
    [[nodiscard]] Task<bool> ExecuteClick(AdUnit, const DisplayedAdInfo&) override
    {
        // Finished at once as well, but with true.
        return Task<bool>::FromResult(true);
    }
};

class RegisteredSource final : public Halvern::Object, public IWaterfallsSource {
    HALVERN_OBJECT(RegisteredSource)

    void Initialize(Halvern::CrossPromo::AdControllerLookup) override {}
    void Deinitialize() override {}
    [[nodiscard]] Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>> GetSkAdNetworkSignatureAsync(
        const std::string&, AdUnit, std::uint16_t) override
    {
        // A null signature is a valid finished result here; none of these tests asks for one.
        return Task<std::shared_ptr<const Halvern::CrossPromo::IAdSignature>>::FromResult(nullptr);
    }
};

// Neither a source nor a target: the registry must leave it out.
class Bystander final : public Halvern::Object {
    HALVERN_OBJECT(Bystander)
};

class FactoryRegistryTest : public testing::Test {
protected:
    // Runs once for the whole suite, since type registration is shared by the process and not by a
    // single test. The product's types go first, which is why their names lead the expected lists.
    static void SetUpTestSuite()
    {
        Halvern::RegisterCoreTypes();
        Halvern::RegisterFrameworkServicesTypes();
        Halvern::CrossPromo::RegisterCrossPromoTypes();
        // The kinds are mixed on purpose of the order check: Seven comes before Three with other
        // types in between, so sorting by rising priority would swap them and fail the test.
        Halvern::Utility::ReflectionUtility::RegisterModule(
            "crosspromo_registry_tests", [](Halvern::TypeRegistrar& types) {
                types.Add<RankedImpressionTarget<7>>("RegistryTests.Seven").Interface<IImpressionTarget>();
                // Registered without an interface, so it has a name in the type registry but
                // belongs to no list.
                types.Add<Bystander>("RegistryTests.Bystander");
                types.Add<RegisteredSource>("RegistryTests.Source").Interface<IWaterfallsSource>();
                types.Add<RankedImpressionTarget<3>>("RegistryTests.Three").Interface<IImpressionTarget>();
                types.Add<RegisteredClickTarget>("RegistryTests.Click").Interface<IClickTarget>();
            });
    }

    // Reduces a list of factories to its names without creating an object, so lists can be
    // compared as plain strings.
    template <class T>
    static std::vector<std::string> Names(const std::vector<FactoryRegistry::Named<T>>& factories)
    {
        std::vector<std::string> names;
        for (const auto& factory : factories)
            names.push_back(factory.fullName);
        return names;
    }
};

TEST_F(FactoryRegistryTest, TypeRegistryGivesEveryImplementationInRegistrationOrder)
{
    const FactoryRegistry registry = FactoryRegistry::FromTypeRegistry();
    EXPECT_EQ(Names(registry.ImpressionTargets()),
              (std::vector<std::string>{"Halvern.CrossPromo.DefaultImpressionTarget",
                                        "Halvern.CrossPromo.Tovix.TovixImpressionTarget", "RegistryTests.Seven",
                                        "RegistryTests.Three"}));
    EXPECT_EQ(Names(registry.ClickTargets()),
              (std::vector<std::string>{"Halvern.CrossPromo.RedirectAndOpenStoreClickTarget",
                                        "Halvern.CrossPromo.DefaultClickTarget", "RegistryTests.Click"}));
    // The size must hold before element 3 is read below.
    ASSERT_EQ(registry.ImpressionTargets().size(), 4u);
    // Element 3 is "RegistryTests.Three", so the object made must report priority 3; this ties the
    // name to the right factory.
    const std::shared_ptr<IImpressionTarget> made = registry.ImpressionTargets()[3].create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Priority(), 3);
}

TEST_F(FactoryRegistryTest, SourceIsFoundOnlyByItsFullName)
{
    const FactoryRegistry registry = FactoryRegistry::FromTypeRegistry();
    // The name has to match in full and belong to a source. A type that is registered but is no
    // source, a shortened name and an empty one all give null, not an error.
    EXPECT_NE(registry.CreateWaterfallsSource("RegistryTests.Source"), nullptr);
    EXPECT_EQ(registry.CreateWaterfallsSource("RegistryTests.Bystander"), nullptr);
    EXPECT_EQ(registry.CreateWaterfallsSource("RegistryTests.Click"), nullptr);
    EXPECT_EQ(registry.CreateWaterfallsSource("Source"), nullptr);
    EXPECT_EQ(registry.CreateWaterfallsSource(""), nullptr);
}

TEST_F(FactoryRegistryTest, AddedFactoriesKeepTheirOrder)
{
    // Starts empty, without the registered types, so only the factories added here can appear.
    FactoryRegistry registry;
    registry.AddClickTarget("B", [] { return std::make_shared<RegisteredClickTarget>(); });
    // "B" goes in before "A" so that sorting by name would show. The factory may return null
    // because only its name is looked at.
    registry.AddClickTarget("A", [] { return nullptr; });
    registry.AddWaterfallsSource("S", [] { return std::make_shared<RegisteredSource>(); });
    EXPECT_EQ(Names(registry.ClickTargets()), (std::vector<std::string>{"B", "A"}));
    EXPECT_NE(registry.CreateWaterfallsSource("S"), nullptr);
}

}  // namespace
