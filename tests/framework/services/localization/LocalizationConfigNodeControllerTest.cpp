/*
 * Checks how the controller turns the configured languages and translation tables into language
 * objects, looked-up texts and formatted texts. The fixture writes a config through the host and
 * loads the controller from it; look-ups then go through a language pointer and a slash-separated
 * key. The formatter, the name comparison, the choice of culture and the serialization of the
 * tables are tested without that fixture. Several tests change the process culture, which is
 * global and must be set back to empty.
 */
#include "framework/services/localization/configuration/LocalizationConfigNodeController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/config/Config.h"
#include "framework/core/json/Json.h"
#include "framework/core/utility/CurrentCulture.h"
#include "framework/services/localization/Language.h"
#include "framework/services/localization/configuration/LanguageTranslationsCollection.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/framework/services/localization/LocalizationTestHost.h"

namespace LocalizationTests {
namespace {

using Engine::LogType;
using Halvern::Localization::Language;
using Halvern::Localization::Configuration::LanguageTranslations;
using Halvern::Localization::Configuration::LanguageTranslationsCollection;
using Halvern::Localization::Configuration::LocalizationConfigNodeController;
using Halvern::Localization::Configuration::TranslationKeyValue;

// The tables differ on purpose: "english" is lower-cased, "German" is not, and "french" is empty.
// Klingon has a language row marked as unsupported and no table. The host is declared before the
// controller, so the config exists before loading and is torn down after the controller.
class ControllerTest : public testing::Test {
protected:
    explicit ControllerTest(std::string extra = {})
        : host(LocalizationNode("[" + LanguageRow("English") + "," + LanguageRow("German") + "," +
                                    LanguageRow("French") + "," + LanguageRow("Klingon", false) + "]",
                                R"({"english":{"score":"Score: {0}","nested":{"title":"Deep"}},)"
                                R"("German":{"hallo":"Hallo"},"french":{}})",
                                extra))
    {
        controller.Load(Halvern::Core::Config(), false);
    }

    LocalizationHost host;
    LocalizationConfigNodeController controller;
};

TEST_F(ControllerTest, LanguagesMatchWithoutCaseAndSubTreesByTheLowerCasedName)
{
    auto english = controller.GetLanguage("ENGLISH");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Name(), "English");
    EXPECT_EQ(controller.GetAllLanguages().size(), 3U);  // the unsupported one is not loaded
    EXPECT_EQ(controller.GetAllLanguages().front(), english);
    std::string value;
    // The text exists under "German", but the sub-tree is looked up as "german", so this is a miss
    // and the key comes back. The stored text is "Hallo" and the key "hallo", so the capital
    // letter tells a hit from a miss.
    EXPECT_FALSE(
        controller.TryGetString("hallo", controller.GetLanguage("German").get(), value));  // "German" != "german"
    EXPECT_EQ(value, "hallo");
    // A slash in the key steps into a nested object: "nested/title" reads the member "title" of
    // "nested".
    EXPECT_TRUE(controller.TryGetString("nested/title", english.get(), value));
    EXPECT_EQ(value, "Deep");
}

// Both names give null, but the log level tells the causes apart: a configured but unsupported
// language is a warning, a name that is not configured is an error.
TEST_F(ControllerTest, UnsupportedAndUnknownLanguagesAreNullWithTheirLines)
{
    EXPECT_EQ(controller.GetLanguage("Klingon"), nullptr);
    EXPECT_TRUE(host.Engine().Log().Contains(LogType::Warning, "Language `Klingon` is in config, but is unsupported."));
    EXPECT_EQ(controller.GetLanguage("Elvish"), nullptr);
    EXPECT_TRUE(host.Engine().Log().Contains(LogType::Error,
                                             "There's no language with identifier: 'Elvish' in the Localization Config "
                                             "Node."));
}

TEST_F(ControllerTest, LookUpsFormatHitsAndGiveTheKeyOnMisses)
{
    const auto english = controller.GetLanguage("English");
    const std::vector<std::string> five{"5"};
    EXPECT_EQ(controller.GetStringFormat("score", english.get(), five).Text(), "Score: 5");
    const std::vector<std::string> none;
    // The key is found, but its text "Score: {0}" refers to argument 0 and the list is empty, so
    // the result carries the format error instead of a text.
    EXPECT_FALSE(controller.GetStringFormat("score", english.get(), none));  // hands the format error on
    std::string value;
    // The key itself looks like a format here. If a miss were formatted too, the value would be
    // "Score: 5" and the caller could not recognise the key.
    EXPECT_FALSE(controller.TryGetStringFormat("Score: {0}", english.get(), value, five));
    EXPECT_EQ(value, "Score: {0}");  // a miss is not formatted
    EXPECT_FALSE(controller.TryGetString("", english.get(), value));
    EXPECT_EQ(value, "");
    EXPECT_TRUE(host.Engine().Log().Contains(LogType::Warning,
                                             "Key 'Score: {0}' not found in localization data for 'English'"));
}

TEST_F(ControllerTest, PatchedTranslationsAreSeenByTheNextLookUp)
{
    const auto english = controller.GetLanguage("English");
    auto patch = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(
        R"({"localization":{"languageTranslationsCollection":{"english":{"score":"Points: {0}","new":"New"}}}})");
    // The controller is not loaded again after the update. Both the replaced "score" and the added
    // "new" must be visible through the language pointer fetched earlier, so a text cached at load
    // time would fail this test.
    Halvern::Core::Config()->Update(*patch);
    EXPECT_EQ(controller.GetString("new", english.get()), "New");
    EXPECT_EQ(controller.GetStringFormat("score", english.get(), std::vector<std::string>{"7"}).Text(), "Points: 7");
}

// The flag goes in through the constructor because the base constructor already writes the config
// and loads the controller; setting it later would be too late for that load. It starts with a
// comma since it is appended after the node's last member.
class DebugControllerTest : public ControllerTest {
protected:
    DebugControllerTest() : ControllerTest(R"(,"returnDebugInfoInLocalizedStrings":true)") {}
};

// The debug texts replace the plain key and name the cause. French has an empty table, so "title"
// is missing there; an empty key is reported without naming the language, and a null language is
// reported together with the key.
TEST_F(DebugControllerTest, MissesGiveDebugTexts)
{
    std::string value;
    EXPECT_FALSE(controller.TryGetString("title", controller.GetLanguage("French").get(), value));
    EXPECT_EQ(value, "key not found in lang French / title");
    EXPECT_FALSE(controller.TryGetString("", controller.GetLanguage("French").get(), value));
    EXPECT_EQ(value, "key is empty");
    EXPECT_FALSE(controller.TryGetString("title", nullptr, value));
    EXPECT_EQ(value, "language is null / title");
}

// The name becomes part of the test's name, so it must be unique in the table and hold just
// letters, digits and underscores.
struct FormatCase {
    const char* name;
    const char* format;
    std::vector<std::string> values;
    std::optional<std::string> expected;  // none: a format error
};

class FormatterTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatterTable, FormatsOrReportsTheError)
{
    const Halvern::FormatResult result = LocalizationConfigNodeController::Format(GetParam().format, GetParam().values);
    if (GetParam().expected) {
        // Stops the test here on an unexpected error, so the text of a failed result is not read;
        // the formatter's own message is printed instead.
        ASSERT_TRUE(result) << result.Error();
        EXPECT_EQ(result.Text(), *GetParam().expected);
    } else {
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.Error().empty());
    }
}

// An index without an argument and an unpaired brace are errors, not text passed through. "{0,5}"
// pads to five characters on the left, so "a" becomes four spaces and "a". The "N2" part changes
// nothing for a string argument.
INSTANTIATE_TEST_SUITE_P(Cases, FormatterTable,
                         testing::Values(FormatCase{"IndexPastTheArguments", "{0}{1}", {"a"}, std::nullopt},
                                         FormatCase{"StrayBrace", "a}b", {}, std::nullopt},
                                         FormatCase{"UnclosedBrace", "a{0", {"x"}, std::nullopt},
                                         FormatCase{"EscapedBraces", "{{x}}", {}, "{x}"},
                                         FormatCase{"Alignment", "{0,5}", {"a"}, "    a"},
                                         FormatCase{"FormatPartIgnoredForText", "{0:N2}", {"a"}, "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CultureCase {
    const char* name;
    const char* language;
    const char* cultureInfoName;
    const char* processCulture;
    const char* expected;
};

class LanguageCultureTable : public testing::TestWithParam<CultureCase> {
protected:
    // The process culture is global, so a row that sets "de-DE" would otherwise change the outcome
    // of later tests.
    void TearDown() override { Halvern::Utility::CurrentCulture::Set(""); }
};

TEST_P(LanguageCultureTable, PicksTheCulture)
{
    Halvern::Utility::CurrentCulture::Set(GetParam().processCulture);
    Language language(GetParam().language, GetParam().language, false, GetParam().cultureInfoName);
    EXPECT_EQ(language.GetCultureInfo().Name(), GetParam().expected);
}

// The rows fix the order of the sources: explicit culture name, process culture, built-in table,
// invariant culture. Arabic gives "ar-SA" from the table when the process culture is empty, but
// "de-DE" when that is set. An explicit name that is invalid ends in the invariant culture, whose
// name is empty, and the old code "iw-IL" comes back as "he-IL".
INSTANTIATE_TEST_SUITE_P(Cases, LanguageCultureTable,
                         testing::Values(CultureCase{"ExplicitName", "English", "en-GB", "", "en-GB"},
                                         CultureCase{"InvalidNameGivesInvariant", "English", "zz-ZZ", "", ""},
                                         CultureCase{"TableWithInvariantProcess", "Arabic", "", "", "ar-SA"},
                                         CultureCase{"ProcessCultureBeforeTheTable", "Arabic", "", "de-DE", "de-DE"},
                                         CultureCase{"NotInTableGivesInvariant", "Hebrew", "", "", ""},
                                         CultureCase{"LegacyCodeCanonicalized", "Hebrew", "iw-IL", "", "he-IL"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Turkish casing pairs "I" with a dotless "ı" and "i" with a dotted "İ". Comparing or lower-casing
// by the process culture would therefore miss "INDONESIAN", and the table key would not be
// "indonesian". Names have to be handled independently of the culture.
TEST(LanguageNames, TurkishProcessCultureStillFindsIndonesian)
{
    Halvern::Utility::CurrentCulture::Set("tr-TR");
    EXPECT_TRUE(LocalizationConfigNodeController::NamesEqual("indonesian", "INDONESIAN"));
    EXPECT_TRUE(LocalizationConfigNodeController::NamesEqual("Indonesian", "indonesian"));
    EXPECT_EQ(LanguageTranslationsCollection::ConvertLanguageToConfigString("Indonesian"), "indonesian");
    EXPECT_FALSE(LocalizationConfigNodeController::NamesEqual("English", "Englis"));
    // There is no fixture with a tear-down here, so the global culture is put back by hand.
    Halvern::Utility::CurrentCulture::Set("");
}

// Empty names, empty keys and duplicates are kept as given, because the tests below need to hand
// exactly those to the serialization.
std::shared_ptr<LanguageTranslations> Translations(std::string name,
                                                   std::vector<std::pair<std::string, std::string>> entries)
{
    auto language = std::make_shared<LanguageTranslations>();
    language->languageName = std::move(name);
    for (auto& [key, value] : entries)
        language->translationKeyValues.push_back(std::make_shared<TranslationKeyValue>(key, value));
    return language;
}

// The empty key is dropped from English while "a" stays, and the unnamed language is dropped
// together with its entry "b". The language name is written in lower case, which is the form
// look-ups use.
TEST(LanguageTranslationsCollectionSerialize, SkipsEmptyNamesAndKeys)
{
    LanguageTranslationsCollection collection;
    collection.languageTranslations = {Translations("English", {{"a", "A"}, {"", "lost"}}),
                                       Translations("", {{"b", "B"}})};
    const auto tree = collection.Serialize();
    EXPECT_EQ(tree->PropertyTreeKeys(), std::vector<std::string>{"english"});
    EXPECT_EQ(tree->GetPropertyTree("english")->PropertyKeys(), std::vector<std::string>{"a"});
    EXPECT_EQ(tree->GetProperty("english/a")->Value(), "A");
}

// Empty keys are skipped, but a repeated key is not merged or overwritten: the second "a" reaches
// the tree and raises an error, which the throwing scope lets the test catch.
TEST(LanguageTranslationsCollectionSerialize, DuplicateKeyIsTheTreesAddError)
{
    Halvern::Test::ThrowingScope throwing(true);
    LanguageTranslationsCollection collection;
    collection.languageTranslations = {Translations("English", {{"a", "A"}, {"a", "again"}})};
    EXPECT_ANY_THROW(static_cast<void>(collection.Serialize()));
}

}  // namespace
}  // namespace LocalizationTests
