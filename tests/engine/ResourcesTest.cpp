/*
 * Exercises text lookup, content root selection and the typed asset registry of Resources on real
 * files in a temporary folder. The fixture points the static content root at that folder before a
 * test and resets it afterwards, so one test's root does not leak into the next. Parameterized
 * rows supply the files or paths to try. Captured log entries tell a silent miss from a refusal,
 * since both return nullopt.
 */
#include "engine/Resources.h"

#include "engine/Debug.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Engine::LogType;
using Engine::Put;
using Engine::Resources;

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Echo is static state, so TearDown has to switch it back on.
        Engine::Debug::SetEcho(false);
        Resources::SetContentRoot(root);
    }
    void TearDown() override
    {
        Resources::Reset();
        Engine::Debug::SetEcho(true);
    }

    // Must stay declared before root, whose initializer reads dir.Path(); members are initialized
    // in declaration order.
    Engine::TempDir dir;
    std::filesystem::path root = dir.Path() / "content";
    Engine::LogCapture log;
};

struct ExtensionCase {
    const char* name;
    std::vector<const char*> files;  // under Core/, each holding its own name
    // The text expected back, or nullopt when the lookup has to miss.
    std::optional<std::string> found;
};

// Test names already say which row failed; print just the name, not the bytes.
void PrintTo(const ExtensionCase& row, std::ostream* out)
{
    *out << row.name;
}

class ResourcesExtensionTest : public ResourcesTest, public testing::WithParamInterface<ExtensionCase> {};

// The loaded text names the file it came from, so comparing it with found shows which extension
// was picked.
TEST_P(ResourcesExtensionTest, FirstExtensionInOrderWins)
{
    for (const char* file : GetParam().files)
        Put(root / "Core" / file, file);
    EXPECT_EQ(Resources::LoadText("Core/config"), GetParam().found);
    EXPECT_TRUE(log.Entries().empty()) << log.Dump();  // a miss is silent
}

// Neighbouring extensions are paired row by row, and together the rows fix the whole order: json,
// txt, bytes, xml, csv, plist, html, then no extension. The winner is written last in each pair,
// so picking the oldest file would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesExtensionTest,
    testing::Values(ExtensionCase{"JsonBeforeTxt", {"config.txt", "config.json"}, "config.json"},
                    ExtensionCase{"TxtBeforeBytes", {"config.bytes", "config.txt"}, "config.txt"},
                    ExtensionCase{"BytesBeforeXml", {"config.xml", "config.bytes"}, "config.bytes"},
                    ExtensionCase{"XmlBeforeCsv", {"config.csv", "config.xml"}, "config.xml"},
                    ExtensionCase{"CsvBeforePlist", {"config.plist", "config.csv"}, "config.csv"},
                    ExtensionCase{"PlistBeforeHtml", {"config.html", "config.plist"}, "config.plist"},
                    ExtensionCase{"HtmlBeforeBare", {"config", "config.html"}, "config.html"},
                    ExtensionCase{"Bare", {"config"}, "config"},
                    ExtensionCase{"OtherExtensionIsMissing", {"config.md", "config.json.bak"}, std::nullopt},
                    ExtensionCase{"Missing", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, DirectoryIsNotAnAsset)
{
    // The directory takes the name that is tried first, so the lookup has to pass over it and go
    // on to config.txt.
    std::filesystem::create_directories(root / "Core" / "config.json");
    Put(root / "Core" / "config.txt", "text");
    EXPECT_EQ(Resources::LoadText("Core/config"), "text");
}

TEST_F(ResourcesTest, TextIsReadByteForByte)
{
    static constexpr char kRaw[] = "\xef\xbb\xbf{\"a\":1}\r\n\0tail\xff";
    // The explicit length keeps the embedded NUL and what follows it; sizeof counts the literal's
    // own terminator, hence the minus one.
    const std::string bytes(kRaw, sizeof kRaw - 1);  // BOM, CR LF, a NUL and a byte that is not UTF-8
    Put(root / "Core" / "raw.bytes", bytes);
    Put(root / "empty.txt", "");
    EXPECT_EQ(Resources::LoadText("Core/raw"), bytes);
    EXPECT_EQ(Resources::LoadText("empty"), "");  // empty is an asset, not a miss
}

struct RefusedCase {
    const char* name;
    std::string path;
};

void PrintTo(const RefusedCase& row, std::ostream* out)
{
    *out << row.name;
}

class ResourcesRefusedTest : public ResourcesTest, public testing::WithParamInterface<RefusedCase> {};

// A refusal returns nullopt just as a miss does, so the single warning is what tells them apart.
TEST_P(ResourcesRefusedTest, UnsafePathIsRefusedWithAWarning)
{
    // Real files where each path would lead, so a refusal cannot pass as a miss.
    Put(dir.Path() / "secret.txt", "secret");
    Put(root / "Core" / "config.json", "config");
    EXPECT_EQ(Resources::LoadText(GetParam().path), std::nullopt);
    EXPECT_EQ(log.Count(LogType::Warning), 1u) << log.Dump();
}

// With the root at dir/content, both climbing paths resolve to dir/secret, whose .txt file exists.
// The Nul row passes its length because a plain literal would end at the NUL: 11 characters, the
// NUL and 4 more make 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourcesRefusedTest,
    testing::Values(RefusedCase{"ParentFolder", "../secret"}, RefusedCase{"ClimbsInTheMiddle", "Core/../../secret"},
                    RefusedCase{"Absolute", "/etc/hostname"}, RefusedCase{"Backslash", "Core\\config"},
                    RefusedCase{"Nul", std::string("Core/config\0.txt", 16)}, RefusedCase{"Empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, EnvironmentOverridesTheDefaultRoot)
{
    const auto fromEnvironment = dir.Path() / "elsewhere";
    Put(fromEnvironment / "Core" / "config.json", "from environment");
    ASSERT_EQ(setenv("CARDHAUL_CONTENT", fromEnvironment.c_str(), 1), 0);
    // Drops the root that SetUp set, which would otherwise hide the variable.
    Resources::Reset();
    EXPECT_EQ(Resources::ContentRoot(), fromEnvironment);
    EXPECT_EQ(Resources::LoadText("Core/config"), "from environment");

    ASSERT_EQ(setenv("CARDHAUL_CONTENT", "", 1), 0);  // set but empty counts as not set
    Resources::Reset();
    // Taken before unsetenv, so the value belongs to the set-but-empty case and not to an unset
    // variable.
    const auto builtIn = Resources::ContentRoot();
    unsetenv("CARDHAUL_CONTENT");
    EXPECT_FALSE(builtIn.empty());
    EXPECT_NE(builtIn, fromEnvironment);
}

struct Sprite {
    std::string file;
};
struct Font {
    int size = 0;
};

// Shared pointers compare by address, so these checks require the very object that was registered,
// not an equal copy.
TEST_F(ResourcesTest, RegistryIsKeyedByTypeAndName)
{
    auto back = std::make_shared<Sprite>(Sprite{"back.png"});
    auto front = std::make_shared<Sprite>(Sprite{"front.png"});
    auto replacement = std::make_shared<Sprite>(Sprite{"front@2x.png"});
    auto font = std::make_shared<Font>(Font{14});
    Resources::Register<Sprite>("card", front);
    Resources::Register<Sprite>("back", back);
    Resources::Register<Font>("card", font);  // same name, other type: a separate entry

    EXPECT_EQ(Resources::Load<Sprite>("card"), front);
    EXPECT_EQ(Resources::Load<Font>("card"), font);
    EXPECT_EQ(Resources::Load<Sprite>("missing"), nullptr);
    // A type with nothing registered yields null, even though the name exists under two other
    // types.
    EXPECT_EQ(Resources::Load<int>("card"), nullptr);
    // Expected in alphabetical order, although "card" was registered first.
    EXPECT_EQ(Resources::Names<Sprite>(), (std::vector<std::string>{"back", "card"}));

    Resources::Register<Sprite>("card", replacement);
    EXPECT_EQ(Resources::Load<Sprite>("card"), replacement);
    EXPECT_EQ(front.use_count(), 1);  // the registry let go of the replaced asset

    Resources::ClearRegistry();
    EXPECT_EQ(Resources::Load<Sprite>("back"), nullptr);
    EXPECT_TRUE(Resources::Names<Font>().empty());
}

}  // namespace
