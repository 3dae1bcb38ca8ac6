/*
 * Checks how the text of __PRETTY_FUNCTION__ becomes dotted log categories, from the outermost
 * namespace down to the method. One parameterized test runs over two tables: fixed texts in
 * clang's spelling, and texts that the small types declared here return from their own functions.
 * The fixed table covers spellings that are hard to split, and the live one ties the parser to the
 * compiler in use. A separate test looks at the namespace, type and method parts.
 */
#include "framework/core/logging/CallSite.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Real call sites: what clang writes for these is what `HALVERN_LOG` hands the parser.
namespace CallSiteTests::Assets {

// A member of a class template: clang writes template arguments into the function's name and
// appends a list such as [T = ...]. Neither may end up in a category.
template <class T>
struct Pool {
    std::string Release(T*) { return __PRETTY_FUNCTION__; }
};

struct Cache {
    std::string Load(int) const
    {
        // The macro is expanded inside the lambda, so the text names the lambda's call operator
        // within Load. The expected category still ends at Load.
        auto inner = [] { return std::string(__PRETTY_FUNCTION__); };
        return inner();
    }
    // A comparison has to return bool and cannot hand its text back, so it leaves the text in
    // `site`, which is mutable because the operator is const.
    bool operator<(const Cache&) const
    {
        site = __PRETTY_FUNCTION__;
        return true;
    }
    // The condition runs first and fills `site`, and the operator returns true for any operands,
    // so the text just stored is what comes back.
    std::string Less() const { return *this < *this ? site : ""; }

private:
    mutable std::string site;
};

}  // namespace CallSiteTests::Assets

namespace {

// Sits in an anonymous namespace with no named one around it, so its only category is the type
// name, without the method.
struct TopLevel {
    static std::string Run() { return __PRETTY_FUNCTION__; }
};

using Halvern::FilteredLogger::CallSite;

// Puts the separator before a part once `joined` holds text: {"A", "A.B"} becomes "A|A.B". An
// empty list gives an empty string, which the test also uses for a text without a call site.
std::string Join(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : "|") + part;
    return joined;
}

struct SiteCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits or underscores.
    const char* name;
    // Owns its text, because the live rows pass strings returned by value.
    std::string text;
    const char* categories;  // "|"-joined; empty: no call site
};

// Has no members of its own and just carries the row type. Both tables instantiate it under their
// own prefix, so a row name such as ClassTemplate can occur in each.
class CallSiteTest : public testing::TestWithParam<SiteCase> {};

TEST_P(CallSiteTest, DerivesTheCategories)
{
    const std::optional<CallSite> site = CallSite::Parse(GetParam().text);
    EXPECT_EQ(site ? Join(site->Categories()) : "", GetParam().categories) << GetParam().text;
}

// With a named namespace, each namespace, the type and the method add one category, so
// Halvern::Assets::Cache::Load gives four. Without one the type alone counts, and a free function
// or a lambda in main gives none. Lambdas and local classes fold into the method around them.
// Return types, template arguments and anonymous namespaces drop out. The `>` in `(1 > 2)` must
// not close the argument list, the `<` of an operator must not open one, and a text cut off inside
// its parameters still parses.
INSTANTIATE_TEST_SUITE_P(
    Clang, CallSiteTest,
    testing::Values(
        SiteCase{"Method", "void Halvern::Assets::Cache::Load(int)",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Load"},
        SiteCase{"ConstStaticVirtual", "static const std::map<int, std::string> &Halvern::Assets::Cache::Map() const",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Map"},
        SiteCase{"ReturnTypeBoundToName", "Halvern::Assets::Cache &Halvern::Assets::Cache::operator<<(int)",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.operator<<"},
        SiteCase{"ClassTemplate", "void Halvern::Pool<std::vector<int>, 3>::Release(T *) [T = std::vector<int>, N = 3]",
                 "Halvern|Halvern.Pool|Halvern.Pool.Release"},
        SiteCase{"MemberTemplate", "static U Halvern::Pool<int, 1>::Get() [T = int, N = 1, U = double]",
                 "Halvern|Halvern.Pool|Halvern.Pool.Get"},
        SiteCase{"ComparisonInTemplateArgument", "void Halvern::Flag<(1 > 2)>::Set()",
                 "Halvern|Halvern.Flag|Halvern.Flag.Set"},
        SiteCase{"Lambda", "auto Halvern::Assets::Cache::Load(int)::(anonymous class)::operator()(int) const",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Load"},
        SiteCase{"NestedLambda",
                 "auto Halvern::Assets::Cache::Load(int)::(anonymous class)::operator()(int)::(anonymous "
                 "class)::operator()() const",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Load"},
        SiteCase{"LocalClass", "static void Halvern::Assets::Cache::Load(int)::Local::Run()",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Load"},
        SiteCase{"LessOperator", "bool Halvern::Money::operator<(const Halvern::Money &) const",
                 "Halvern|Halvern.Money|Halvern.Money.operator<"},
        SiteCase{"CallOperator", "void Halvern::Assets::Cache::operator()(int)",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.operator()"},
        SiteCase{"ArrowOperator", "Halvern::Assets::Cache *Halvern::Assets::Cache::operator->()",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.operator->"},
        SiteCase{"ConversionOperator", "std::string Halvern::Assets::Cache::operator basic_string() const",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.operator basic_string"},
        SiteCase{"Constructor", "Halvern::Assets::Cache::Cache()",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Cache"},
        SiteCase{"Destructor", "Halvern::Assets::Cache::~Cache()",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.~Cache"},
        SiteCase{"AnonymousNamespaceSkipped", "void Halvern::(anonymous namespace)::Hidden::Run()",
                 "Halvern|Halvern.Hidden|Halvern.Hidden.Run"},
        SiteCase{"TypeWithoutNamespace", "void Global::Run()", "Global"},
        SiteCase{"AnonymousTypeWithoutNamespace", "void (anonymous namespace)::Anon::Run()", "Anon"},
        SiteCase{"FreeFunction", "void Top()", ""},
        SiteCase{"Main", "auto main()::(anonymous class)::operator()() const", ""},
        SiteCase{"DecltypeReturn", "decltype(auto) Halvern::Cache::Get()", "Halvern|Halvern.Cache|Halvern.Cache.Get"},
        SiteCase{"FunctionPointerReturn", "void (*Halvern::Cache::Handler())(int)",
                 "Halvern|Halvern.Cache|Halvern.Cache.Handler"},
        SiteCase{"NotAFunction", "Halvern::Assets", ""}, SiteCase{"Empty", "", ""},
        SiteCase{"Truncated", "void Halvern::Assets::Cache::Load(int",
                 "Halvern|Halvern.Assets|Halvern.Assets.Cache|Halvern.Assets.Cache.Load"}),
    [](const auto& info) { return std::string(info.param.name); });

// The live texts of this compiler, so that a change in its spelling shows up here.
INSTANTIATE_TEST_SUITE_P(
    Live, CallSiteTest,
    testing::Values(SiteCase{"ClassTemplate", CallSiteTests::Assets::Pool<std::vector<int>>().Release(nullptr),
                             "CallSiteTests|CallSiteTests.Assets|CallSiteTests.Assets.Pool|CallSiteTests.Assets.Pool."
                             "Release"},
                    SiteCase{"LambdaInConstMethod", CallSiteTests::Assets::Cache().Load(1),
                             "CallSiteTests|CallSiteTests.Assets|CallSiteTests.Assets.Cache|CallSiteTests.Assets.Cache."
                             "Load"},
                    SiteCase{"Operator", CallSiteTests::Assets::Cache().Less(),
                             "CallSiteTests|CallSiteTests.Assets|CallSiteTests.Assets.Cache|CallSiteTests.Assets.Cache."
                             "operator<"},
                    SiteCase{"TypeInAnonymousNamespace", TopLevel::Run(), "TopLevel"}),
    [](const auto& info) { return std::string(info.param.name); });

// The return type `static U`, the argument `<int>` and the trailing `[U = double]` leave no trace
// in the parts. The namespace keeps its two levels as one dotted name, and the full type name
// joins it to Pool without the method.
TEST(CallSiteParts, SplitsNamespaceTypeAndMethod)
{
    const std::optional<CallSite> site = CallSite::Parse("static U Halvern::Utility::Pool<int>::Get() [U = double]");
    // Fatal, because the checks below dereference the optional.
    ASSERT_TRUE(site.has_value());
    EXPECT_EQ(site->namespaceName, "Halvern.Utility");
    EXPECT_EQ(site->typeName, "Pool");
    EXPECT_EQ(site->methodName, "Get");
    EXPECT_EQ(site->TypeFullName(), "Halvern.Utility.Pool");
}

}  // namespace
