/*
 * Runs the localization service from start to shutdown against configs built as JSON text. A host
 * writes the config and starts the service, with the editor flag and device language set
 * beforehand where a test needs them. The tests then follow the choice of the start language, the
 * notification of observers and event listeners on a change, and the check of whether a font
 * covers a language's texts. Observers and fonts record what they are asked, so the order and
 * number of calls can be compared as well as the results.
 */
#include "framework/services/localization/LocalizationService.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "framework/services/localization/ILanguageChangeObserver.h"
#include "tests/framework/core/ThrowingScope.h"
#include "tests/framework/services/localization/LocalizationTestHost.h"

namespace LocalizationTests {
namespace {

using Engine::LogType;
using Halvern::Localization::ILanguage;
using Halvern::Localization::ILanguageChangeObserver;
using Halvern::Localization::SystemLanguage;

// The English "bad" text has a stray brace, which only matters to tests that walk the texts for a
// font. German has its own "hi", so a look-up shows which language is active.
const std::string kEnglishAndGerman =
    LocalizationNode("[" + LanguageRow("English") + "," + LanguageRow("German") + "]",
                     R"({"english":{"hi":"Hi {0}, {{x}}","bad":"a}b"},"german":{"hi":"Hallo"}})");

// An empty list is a valid config: the service starts, has no active language, and answers a
// look-up with the key and a warning. Callers must therefore expect a null active language even
// after a successful start.
TEST(LocalizationServiceStart, EmptyLanguageListSucceedsWithoutActiveLanguage)
{
    LocalizationHost host(LocalizationNode("[]", "{}"));
    auto service = host.Start();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_EQ(service->ActiveLanguage(), nullptr);
    EXPECT_EQ(service->GetString("k"), "k");
    EXPECT_TRUE(host.Engine().Log().Contains(LogType::Warning, "Language passed to 'TryGetString' is null."));
}

TEST(LocalizationServiceStart, MissingNodeAndMissingTablesStillSucceed)
{
    LocalizationHost host("");  // the default node: English only, and no tables asset in this content root
    auto service = host.Start();
    EXPECT_TRUE(service->IsInitialized());
    ASSERT_NE(service->ActiveLanguage(), nullptr);
    EXPECT_EQ(service->ActiveLanguage()->Name(), "English");
}

struct StartCase {
    const char* name;
    std::string node;
    SystemLanguage device;
    bool editor;
    const char* expected;
};

class LocalizationServiceStartTable : public testing::TestWithParam<StartCase> {};

TEST_P(LocalizationServiceStartTable, PicksTheStartLanguage)
{
    LocalizationHost host(GetParam().node);
    // The values are set before the service is initialized, because the start language is picked
    // during that step. Changing them on the returned service would come too late.
    auto service = host.Start([](TestLocalizationService& s) {
        s.systemLanguage = GetParam().device;
        s.editor = GetParam().editor;
    });
    // An empty choice ends the test here with the log, before the pointer is dereferenced.
    ASSERT_NE(service->ActiveLanguage(), nullptr) << host.Engine().Log().Dump();
    EXPECT_EQ(service->ActiveLanguage()->Name(), GetParam().expected);
}

// The default is not among the languages, and French comes first. The expected "British English"
// therefore shows that a language with English in its name is preferred to the first row.
const std::string kFrenchBritish = LocalizationNode(
    "[" + LanguageRow("French") + "," + LanguageRow("British English") + "]", "{}", R"(,"defaultLanguage":"Klingon")");
// German is both the default and, in its row below, the device language, yet it is marked
// unsupported; neither route may select it.
const std::string kUnsupportedGerman = LocalizationNode(
    "[" + LanguageRow("German", false) + "," + LanguageRow("English") + "]", "{}", R"(,"defaultLanguage":"German")");
const std::string kForced = LocalizationNode("[" + LanguageRow("English") + "," + LanguageRow("German") + "]", "{}",
                                             R"(,"defaultLanguage":"German","forceDefaultLanguage":true)");
const std::string kEditor = LocalizationNode("[" + LanguageRow("English") + "," + LanguageRow("German") + "]", "{}",
                                             R"(,"defaultLanguage":"German")");
// No default language is given, so a German start can come from the editor settings alone. The
// same node is used with the editor flag off to show that they are then ignored.
const std::string kEditorForced =
    LocalizationNode("[" + LanguageRow("English") + "," + LanguageRow("German") + "]", "{}",
                     R"(,"forceEditorLanguage":true,"activeEditorLanguage":"German")");

// Without force flags the device language beats the default outside the editor, while in the
// editor the default wins: a German default with an English device starts in German. A forced
// default also wins outside the editor. An unknown device language falls through to the default.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationServiceStartTable,
    testing::Values(
        StartCase{"UnknownDeviceFallsBackToDefault", kEnglishAndGerman, SystemLanguage::Unknown, false, "English"},
        StartCase{"DeviceLanguageWins", kEnglishAndGerman, SystemLanguage::German, false, "German"},
        StartCase{"UnconfiguredDefaultTakesTheEnglishOne", kFrenchBritish, SystemLanguage::Unknown, false,
                  "British English"},
        StartCase{"UnsupportedIsNeverChosen", kUnsupportedGerman, SystemLanguage::German, false, "English"},
        StartCase{"ForcedDefaultBeatsTheDevice", kForced, SystemLanguage::English, false, "German"},
        StartCase{"EditorStartsInTheDefault", kEditor, SystemLanguage::English, true, "German"},
        StartCase{"EditorLanguageForced", kEditorForced, SystemLanguage::English, true, "German"},
        StartCase{"EditorFlagsIgnoredOutsideTheEditor", kEditorForced, SystemLanguage::English, false, "English"}),
    [](const auto& info) { return std::string(info.param.name); });

// The forced language becomes active, but the property keeps "English", the device's language. A
// temporary editor setting thus does not replace the value held there.
TEST(LocalizationServiceStart, ForcedEditorLanguageIsNotStored)
{
    LocalizationHost host(kEditorForced);
    auto service = host.Start([](TestLocalizationService& s) {
        s.editor = true;
        s.systemLanguage = SystemLanguage::English;
    });
    EXPECT_EQ(service->ActiveLanguage()->Name(), "German");
    EXPECT_EQ(service->ActiveLanguageProperty()->Value(), "English");
}

// Records the calls it gets, and can run an action from inside `OnLanguageChanged`.
class Observer : public ILanguageChangeObserver {
public:
    // Several observers write into one journal held by reference, which makes the order of calls
    // across them visible. The vector must outlive them.
    explicit Observer(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    void OnRegisteredToLanguageChanges() override { journal.push_back(name + " registered"); }
    void OnUnregisteredFromLanguageChanges() override { journal.push_back(name + " unregistered"); }
    // Writes the same entry as the overload below, so a service that called both for one change
    // would show up as a doubled line in the journal.
    void OnLanguageChanged(const std::string& languageName) override { journal.push_back(name + " " + languageName); }
    void OnLanguageChanged(const ILanguage& language) override
    {
        // The entry is written before the action runs, so whatever the action causes appears after
        // it in the journal.
        journal.push_back(name + " " + language.Name());
        if (onChange) onChange();
    }
    std::function<void()> onChange;

private:
    std::string name;
    std::vector<std::string>& journal;
};

// Members are built in this order: the host has to exist before it can start the service, and the
// service is released before the host goes away.
class LocalizationServiceLanguages : public testing::Test {
protected:
    LocalizationHost host{kEnglishAndGerman};
    std::shared_ptr<TestLocalizationService> service = host.Start();
    std::vector<std::string> journal;
};

// Neither the same pointer nor its name in another case counts as a change, so observers and event
// stay silent. The one journal entry comes from the registration itself.
TEST_F(LocalizationServiceLanguages, SettingTheActiveLanguageAgainDoesNothing)
{
    Observer observer("a", journal);
    service->RegisterILanguageChangeObserver(&observer);
    int events = 0;
    auto connection = service->LanguageChanged().Connect([&](const std::shared_ptr<ILanguage>&) { ++events; });
    service->SetActiveLanguage(service->ActiveLanguage());
    service->SetActiveLanguage("english");
    EXPECT_EQ(events, 0);
    EXPECT_EQ(journal, std::vector<std::string>{"a registered"});
    // The service was given a plain pointer and outlives this local observer, so the observer is
    // taken off before it is destroyed.
    service->UnregisterILanguageChangeObserver(&observer);
}

TEST_F(LocalizationServiceLanguages, ChangeTellsObserversThenTheEvent)
{
    Observer observer("a", journal);
    service->RegisterILanguageChangeObserver(&observer);
    service->RegisterILanguageChangeObserver(&observer);  // no duplicate
    auto connection = service->LanguageChanged().Connect(
        [&](const std::shared_ptr<ILanguage>& language) { journal.push_back("event " + language->Name()); });
    service->SetActiveLanguage("GERMAN");
    // The second registration calls the callback again but adds no second entry to the list, so
    // the change arrives once. Observers are told before the event fires.
    EXPECT_EQ(journal, (std::vector<std::string>{"a registered", "a registered", "a German", "event German"}));
    EXPECT_EQ(service->GetString("hi"), "Hallo");
    service->UnregisterILanguageChangeObserver(&observer);
}

// The controller logs its own line first, then the service raises the error for the null language
// it got back. The controller's line must still be the last error in the log, and the active
// language must be unchanged.
TEST_F(LocalizationServiceLanguages, UnknownNameRaisesArgumentNullAfterTheControllerLine)
{
    Halvern::Test::ThrowingScope throwing(true);
    try {
        service->SetActiveLanguage("Klingon");
        // Reaching this line means nothing was thrown; without it the test would pass with no
        // check of the error.
        FAIL() << "no error raised";
    } catch (const Halvern::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "language");
        EXPECT_EQ(std::string(error.what()),
                  "Language to set is null, or the used language identifier is incorrect and the language is not "
                  "defined in Config (Parameter 'language')");
    }
    EXPECT_EQ(host.Messages(LogType::Error).back(),
              "There's no language with identifier: 'Klingon' in the Localization Config Node.");
    EXPECT_EQ(service->ActiveLanguage()->Name(), "English");
}

TEST_F(LocalizationServiceLanguages, ObserverMayUnregisterItselfAndOthersDuringTheChange)
{
    Observer first("a", journal);
    Observer second("b", journal);
    Observer third("c", journal);
    service->RegisterILanguageChangeObserver(&first);
    service->RegisterILanguageChangeObserver(&second);
    service->RegisterILanguageChangeObserver(&third);
    // The first observer removes itself and the second while the service is still going through
    // the list. The second must not be called any more, and the third must not be skipped because
    // entries before it have gone.
    first.onChange = [&] {
        service->UnregisterILanguageChangeObserver(&first);
        service->UnregisterILanguageChangeObserver(&second);
    };
    // Drops the three registration entries, leaving just what the change causes.
    journal.clear();
    service->SetActiveLanguage("German");
    EXPECT_EQ(journal, (std::vector<std::string>{"a German", "a unregistered", "b unregistered", "c German"}));
    EXPECT_FALSE(service->IsObserverRegistered(&first));
    EXPECT_TRUE(service->IsObserverRegistered(&third));
    service->UnregisterILanguageChangeObserver(&third);
}

// Shutdown unregisters the observers in the order they were added, so neither needs removing by
// hand here. The active language can still be read afterwards.
TEST_F(LocalizationServiceLanguages, DeinitializeTellsEachObserverOnce)
{
    Observer first("a", journal);
    Observer second("b", journal);
    service->RegisterILanguageChangeObserver(&first);
    service->RegisterILanguageChangeObserver(&second);
    journal.clear();
    service->Deinitialize();
    EXPECT_EQ(journal, (std::vector<std::string>{"a unregistered", "b unregistered"}));
    EXPECT_FALSE(service->IsInitialized());
    EXPECT_EQ(service->ActiveLanguage()->Name(), "English");  // left as it was
}

// The result is the same for the active language, for null and for the overload without a
// language, so null is allowed here, unlike in the font check.
TEST_F(LocalizationServiceLanguages, ApplyBiDiIgnoresTheLanguage)
{
    const std::string hebrew = "\xD7\x90\xD7\x91";  // alef bet
    EXPECT_EQ(service->ApplyBiDi(hebrew, service->ActiveLanguage().get()), service->ApplyBiDi(hebrew));
    EXPECT_EQ(service->ApplyBiDi(hebrew, nullptr), service->ApplyBiDi(hebrew));
}

TEST(LocalizationServiceFonts, WalkSkipsPlaceholdersAndTestsEscapedBracesOnce)
{
    LocalizationHost onlyHi(
        LocalizationNode("[" + LanguageRow("English") + "]", R"({"english":{"hi":"Hi {0}, {{x}}"}})"));
    auto hiService = onlyHi.Start();
    RecordingFont font("Recording");
    EXPECT_TRUE(hiService->FontSupportsLanguage(&font, hiService->ActiveLanguage().get()));
    // "{0}" is left out entirely, while "{{" and "}}" count as one brace each. The space is asked
    // about twice, before and after the comma, so repeated characters are not filtered.
    EXPECT_EQ(font.queries, U"Hi , {x}");
}

// The unpaired brace is not asked about, but "a" and "b" are. A malformed text is reported and
// does not by itself make the font unsuitable. Comparing the whole list of warnings also rules out
// a second one.
TEST(LocalizationServiceFonts, StrayBraceWarnsOnceAndStillTestsItsNeighbours)
{
    LocalizationHost onlyBad(LocalizationNode("[" + LanguageRow("English") + "]", R"({"english":{"bad":"a}b"}})"));
    auto badService = onlyBad.Start();
    RecordingFont font("Recording");
    EXPECT_TRUE(badService->FontSupportsLanguage(&font, badService->ActiveLanguage().get()));
    EXPECT_EQ(font.queries, U"ab");
    EXPECT_EQ(onlyBad.Messages(LogType::Warning),
              std::vector<std::string>{"Incorrect curly brackets sequence in phrase 'a}b'"});
}

TEST(LocalizationServiceFonts, FailureIsKeptAndAnsweredWithoutWalkingOrLogging)
{
    LocalizationHost host(kEnglishAndGerman);
    auto service = host.Start();
    RecordingFont font("Recording", U"x");
    const ILanguage* english = service->ActiveLanguage().get();
    // The font lacks "x", which occurs in the escaped part of "hi", so this first call walks the
    // text and logs the character with its code.
    EXPECT_FALSE(service->FontSupportsLanguage(&font, english));
    EXPECT_TRUE(
        host.Engine().Log().Contains(LogType::Warning, "Unsupported character 'x' (120) in text \"Hi {0}, {{x}}\""));
    // Both counts are taken after the first failure. If the second call walked the texts again,
    // one of them would grow; the answer must come from the remembered result.
    const std::size_t queries = font.queries.size();
    const std::size_t warnings = host.Engine().Log().Count(LogType::Warning);
    EXPECT_FALSE(service->FontSupportsLanguage(&font, english));
    EXPECT_EQ(font.queries.size(), queries);
    EXPECT_EQ(host.Engine().Log().Count(LogType::Warning), warnings);
}

// The four bytes F0 9F 98 80 must be decoded to the single code point U+1F600 before the font is
// asked. Going byte by byte or by surrogate pairs would give several queries.
TEST(LocalizationServiceFonts, EmojiIsOneCharacter)
{
    LocalizationHost emoji(LocalizationNode("[" + LanguageRow("English") + "]",
                                            "{\"english\":{\"e\":\"\xF0\x9F\x98\x80\"}}"));  // U+1F600
    auto emojiService = emoji.Start();
    RecordingFont font("Recording");
    EXPECT_TRUE(emojiService->FontSupportsLanguage(&font, emojiService->ActiveLanguage().get()));
    EXPECT_EQ(font.queries, U"\U0001F600");
}

// The row is matched by font name: "Recording" is refused without a single query, while "Other"
// has no row and is accepted for the same language. Validation then returns something other than
// the refused font.
TEST(LocalizationServiceFonts, RowListingTheLanguageAnswersFalseWithoutAWalk)
{
    LocalizationHost listed(
        LocalizationNode("[" + LanguageRow("English") + "]", R"({"english":{"a":"a"}})",
                         R"(,"fontsConfiguration":[{"fontName":"Recording","unsupportedLanguages":["English"]}])"));
    auto listedService = listed.Start();
    RecordingFont font("Recording");
    RecordingFont other("Other");
    EXPECT_FALSE(listedService->FontSupportsLanguage(&font, listedService->ActiveLanguage().get()));
    EXPECT_TRUE(font.queries.empty());
    EXPECT_TRUE(listedService->FontSupportsLanguage(&other, listedService->ActiveLanguage().get()));
    auto shared = std::make_shared<RecordingFont>("Recording");
    EXPECT_NE(listedService->ValidateFontForCurrentLanguage(shared), shared);
}

TEST(LocalizationServiceFonts, NullArgumentsAnswerFalseWithTheArgumentError)
{
    LocalizationHost host(kEnglishAndGerman);
    auto service = host.Start();
    RecordingFont font("Recording");
    EXPECT_FALSE(service->FontSupportsLanguage(&font, nullptr));
    EXPECT_FALSE(service->FontSupportsLanguage(nullptr, service->ActiveLanguage().get()));
    const std::vector<std::string> errors = host.Messages(LogType::Error);
    // Guards the indexing below: with fewer than two errors, subtracting two from the unsigned
    // size would wrap around.
    ASSERT_GE(errors.size(), 2U);
    // The errors are in call order, so the null language is next to last and the null font is
    // last.
    EXPECT_NE(errors[errors.size() - 2].find("Language cannot be null"), std::string::npos);
    EXPECT_NE(errors.back().find("Font to validate cannot be null"), std::string::npos);
}

}  // namespace
}  // namespace LocalizationTests
