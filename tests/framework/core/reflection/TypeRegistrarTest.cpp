/*
 * Registers a module that is full of deliberate mistakes and checks that each one is logged while
 * the remaining types are still added. The small records below each exist to provoke one fault or
 * to play the other half of it. A second module then supplies a type that the first one used too
 * early. Since the registry outlives a test, the whole sequence lives in one test that can do its
 * work once per process.
 */
#include "framework/core/reflection/TypeRegistrar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/reflection/FormerlyKnownAsAttribute.h"
#include "framework/core/reflection/ReflectionUtility.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::TypeOf;
using Halvern::Utility::ReflectionUtility;

// Added twice under different names; the first registration has to win.
class Faulty : public Halvern::Object {
    HALVERN_OBJECT(Faulty)
    std::int32_t value = 0;
};

// ClaimantA and ClaimantB declare the same former name, and the one added first keeps it.
class ClaimantA : public Halvern::Object {
    HALVERN_OBJECT(ClaimantA)
};

class ClaimantB : public Halvern::Object {
    HALVERN_OBJECT(ClaimantB)
};

// Never handed to a registrar, so a field of this type has nothing to refer to.
class NotRegistered : public Halvern::Object {
    HALVERN_OBJECT(NotRegistered)
};

class Dangling : public Halvern::Object {
    HALVERN_OBJECT(Dangling)
    std::shared_ptr<NotRegistered> missing;
};

class Plain : public Halvern::Object {  // registered as a reference record
    HALVERN_OBJECT(Plain)
};

// Holding Plain directly requires it to be registered as a value type, which it is not.
class Carrier : public Halvern::Object {
    HALVERN_OBJECT(Carrier)
    Plain plain;  // ...but held by value
};

// Registered with an empty name, which leaves it unregistered.
class Nameless : public Halvern::Object {
    HALVERN_OBJECT(Nameless)
};

class Late : public Halvern::Object {
    HALVERN_OBJECT(Late)
};

class Early : public Halvern::Object {
    HALVERN_OBJECT(Early)
    std::vector<std::shared_ptr<Late>> lates;  // Late belongs to a module registered afterwards
};

class TypeRegistrarTest : public testing::Test {
protected:
    Engine::TestEngine engine;
};

TEST_F(TypeRegistrarTest, RegistrationFaultsAreLoggedAndRegistrationGoesOn)
{
    // On a repeated run in the same process the module is already known, so the callback would not
    // run and this engine's log would lack the messages.
    if (ReflectionUtility::IsModuleRegistered("registrar_faults")) GTEST_SKIP() << "registered earlier in this run";
    // The order inside the callback decides the outcome of the two conflicts below. RegisterModule
    // still returns true, so faults in single types do not make the module fail; the log is where
    // they show.
    ASSERT_TRUE(ReflectionUtility::RegisterModule("registrar_faults", [](Halvern::TypeRegistrar& types) {
        types.Add<Faulty>("Halvern.Tests.Registrar.Faulty").Field("value", &Faulty::value);
        types.Add<Faulty>("Halvern.Tests.Registrar.FaultyAgain").Field("value", &Faulty::value);
        types.Add<ClaimantA>("Halvern.Tests.Registrar.ClaimantA")
            .Attribute(Halvern::FormerlyKnownAsAttribute("Halvern.Tests.Registrar.Shared"));
        types.Add<ClaimantB>("Halvern.Tests.Registrar.ClaimantB")
            .Attribute(Halvern::FormerlyKnownAsAttribute("Halvern.Tests.Registrar.Shared"));
        types.Add<Dangling>("Halvern.Tests.Registrar.Dangling").Field("missing", &Dangling::missing);
        types.Add<Plain>("Halvern.Tests.Registrar.Plain");
        types.Add<Carrier>("Halvern.Tests.Registrar.Carrier").Field("plain", &Carrier::plain);
        types.Add<Nameless>("");
        types.Add<Early>("Halvern.Tests.Registrar.Early").Field("lates", &Early::lates);
    }));

    const Engine::LogCapture& log = engine.Log();
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Type 'Halvern.Tests.Registrar.Faulty' is registered twice (again as "
                             "'Halvern.Tests.Registrar.FaultyAgain' in module 'registrar_faults'); the second "
                             "registration is ignored."))
        << log.Dump();
    // The second registration is dropped as a whole: the name stays, the field is not added again,
    // and the second name leads nowhere.
    EXPECT_EQ(TypeOf<Faulty>().FullName(), "Halvern.Tests.Registrar.Faulty");
    EXPECT_EQ(TypeOf<Faulty>().Fields().size(), 1u);
    EXPECT_EQ(ReflectionUtility::GetType("Halvern.Tests.Registrar.FaultyAgain"), nullptr);

    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Former type name 'Halvern.Tests.Registrar.Shared' is claimed by "
                             "'Halvern.Tests.Registrar.ClaimantA, registrar_faults' and by "
                             "'Halvern.Tests.Registrar.ClaimantB, registrar_faults'; "
                             "'Halvern.Tests.Registrar.ClaimantA, registrar_faults' keeps it."))
        << log.Dump();
    // The log states who keeps the name; this confirms that lookup agrees.
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames("Halvern.Tests.Registrar.Shared"), &TypeOf<ClaimantA>());

    // An unregistered type has no registered name to print, so the message falls back to the C++
    // type name. Its spelling depends on the compiler, hence the text is built with typeid.
    EXPECT_TRUE(log.Contains(LogType::Error, std::string("Field 'missing' of type 'Halvern.Tests.Registrar.Dangling' "
                                                         "uses type '") +
                                                 typeid(NotRegistered).name() + "', which no module has registered."))
        << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "Field 'plain' of type 'Halvern.Tests.Registrar.Carrier' holds "
                             "'Halvern.Tests.Registrar.Plain' by value, but 'Halvern.Tests.Registrar.Plain' is not "
                             "registered as a value type."))
        << log.Dump();
    EXPECT_TRUE(log.Contains(LogType::Error, std::string("Type '") + typeid(Nameless).name() +
                                                 "' is registered without a name in module 'registrar_faults'; the "
                                                 "registration is ignored."))
        << log.Dump();
    EXPECT_FALSE(TypeOf<Nameless>().IsRegistered());

    // The list of a later module's type waits for that module, then joins under its name.
    EXPECT_FALSE(TypeOf<std::vector<std::shared_ptr<Late>>>().IsRegistered());
    // Registering Late is enough to complete the waiting list; Early is not registered again.
    ASSERT_TRUE(ReflectionUtility::RegisterModule(
        "registrar_late", [](Halvern::TypeRegistrar& types) { types.Add<Late>("Halvern.Tests.Registrar.Late"); }));
    EXPECT_EQ(ReflectionUtility::GetTypeIncludingFormerNames(
                  "System.Collections.Generic.List`1[[Halvern.Tests.Registrar.Late, registrar_late]], mscorlib"),
              &TypeOf<std::vector<std::shared_ptr<Late>>>());
    // Counted after both modules are in, so an unexpected error from either registration or from
    // the lookups would change the total.
    EXPECT_EQ(log.Count(LogType::Error), 6u) << log.Dump();  // nothing else went wrong
}

}  // namespace
