/*
 * Checks how a localized text gets from a key or a raw string to the string it shows, and how a
 * component publishes that string. A text keeps its last computed result: Value() computes it when
 * needed, ToString() hands back what is stored, and MarkDirty() computes it afresh. The tests
 * drive that cycle through edits of keys and parameters, nested batches and language changes. Keys
 * are translated once the host has started the service, and the setter component does its start
 * work inside an engine Step().
 */
#include "framework/services/localization/LocalizedText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/Core.h"
#include "framework/core/CoreSlot.h"
#include "framework/services/localization/LocalizedTextSetter.h"
#include "tests/framework/services/localization/LocalizationTestHost.h"

namespace LocalizationTests {
namespace {

using Engine::LogType;
using Halvern::Localization::LocalizedEntry;
using Halvern::Localization::LocalizedText;
using Halvern::Localization::internal::LocalizedTextSetter;

// "k" takes two parameters, while "three" asks for index 3 and so needs four of them. German
// translates "title" alone.
const std::string kTexts = LocalizationNode("[" + LanguageRow("English") + "," + LanguageRow("German") + "]",
                                            R"({"english":{"k":"{0} and {1}","three":"{3}","title":"Title"},)"
                                            R"("german":{"title":"Titel"}})");

TEST(LocalizedTextWithoutService, ShowsKeysAndRawTexts)
{
    LocalizationHost host(kTexts);  // nothing started
    LocalizedText key("title");
    // False as the second argument makes the string raw text instead of a key. With no service to
    // ask, a key falls back to showing itself.
    LocalizedText raw("Raw {0}", false);
    EXPECT_EQ(key.ToString(), "");  // not computed yet
    EXPECT_EQ(key.Value(), "title");
    EXPECT_EQ(raw.Value(), "Raw {0}");
    EXPECT_EQ(LocalizedEntry("title").Value(), "title");
}

class LocalizedTextTest : public testing::Test {
protected:
    // The service comes out of host.Start(), so the host must be declared first; the pointer is
    // then also released before the host goes.
    LocalizationHost host{kTexts};
    std::shared_ptr<TestLocalizationService> service = host.Start();
};

TEST_F(LocalizedTextTest, ToStringDoesNotRecompute)
{
    LocalizedText text("title");
    EXPECT_EQ(text.Value(), "Title");
    service->SetActiveLanguage("German");
    EXPECT_EQ(text.ToString(), "Title");
    text.MarkDirty();
    EXPECT_EQ(text.ToString(), "Titel");
}

TEST_F(LocalizedTextTest, ParametersFormatTheTranslation)
{
    // "k" uses {0} and {1}, so the third entry is surplus and leaves no trace. The middle entry is
    // itself a key and is translated to "Title" before it is inserted.
    auto parameters = std::make_shared<LocalizedText::EntryList>(LocalizedText::EntryList{
        std::make_shared<LocalizedEntry>("A", false), std::make_shared<LocalizedEntry>("title"),
        std::make_shared<LocalizedEntry>("C", false)});
    LocalizedText text("k", parameters);
    EXPECT_EQ(text.Value(), "A and Title");
    EXPECT_EQ(text.EntryParameters(), parameters);  // shared, not copied
}

TEST_F(LocalizedTextTest, PlaceholderMismatchLogsAndShowsTheTranslationUnformatted)
{
    // Indices 0 to 2 are filled, but {3} needs a fourth parameter, hence the count of 3 in the
    // message.
    LocalizedText text("three");
    for (int i = 0; i < 3; ++i)
        text.SetRawStringParameter(i, "p");
    EXPECT_EQ(text.Value(), "{3}");
    const std::vector<std::string> errors = host.Messages(LogType::Error);
    ASSERT_FALSE(errors.empty());
    // A result of 0 from rfind with start 0 means "starts with"; the exception's own wording after
    // the prefix is left open.
    EXPECT_EQ(errors.back().rfind("Incorrect parameters count (3) in LocalizedText using localized string key "
                                  "\"three\". FormatException message: ",
                                  0),
              0U)
        << errors.back();
}

TEST_F(LocalizedTextTest, ParameterSetters)
{
    LocalizedText text("k");
    // Writing index 2 of an empty list fills 0 and 1 with key entries whose key is empty, which
    // come out as empty strings.
    text.SetRawStringParameter(2, "x");
    ASSERT_EQ(text.EntryParameters()->size(), 3U);
    EXPECT_TRUE((*text.EntryParameters())[0]->isValueLocalizedStringKey);
    EXPECT_EQ((*text.EntryParameters())[0]->localizedStringKey, "");
    EXPECT_EQ(text.Parameters(), (std::vector<std::string>{"", "", "x"}));

    text.SetLocalizedStringParameter(2, "title");  // inside: flag and key change, the raw text stays
    const LocalizedEntry& third = *(*text.EntryParameters())[2];
    EXPECT_TRUE(third.isValueLocalizedStringKey);
    EXPECT_EQ(third.localizedStringKey, "title");
    EXPECT_EQ(third.rawString, "x");

    // A negative index is logged and leaves the list at its three entries.
    text.SetRawStringParameter(-1, "y");
    EXPECT_NE(host.Messages(LogType::Error).back().find("Index has to be greater than 0"), std::string::npos);
    EXPECT_EQ(text.EntryParameters()->size(), 3U);

    text.SetLocalizedStringKey(std::nullopt);
    EXPECT_TRUE(host.Engine().Log().Contains(LogType::Warning,
                                             "Setting null reference as a key. Make sure this was intended!"));
    EXPECT_EQ(text.Entry()->localizedStringKey, "");
}

TEST_F(LocalizedTextTest, BatchEditsRecomputeOnceAtTheOutermostEnd)
{
    LocalizedText text("title");
    int dirty = 0;
    int updated = 0;
    auto a = text.BecameDirty.Connect([&] { ++dirty; });
    auto b = text.ValueUpdated.Connect([&] { ++updated; });
    text.BeginBatchEdit();
    text.SetLocalizedStringKey("k");
    text.BeginBatchEdit();
    text.SetRawStringParameter(0, "A");
    text.EndBatchEdit();
    text.SetRawStringParameter(1, "B");
    EXPECT_EQ(updated, 0);
    text.EndBatchEdit();
    // Each of the three edits reports dirty at once, inside the batch too. The inner
    // EndBatchEdit() only closes its own level, so the single update comes from the outer one and
    // already sees the key and both parameters.
    EXPECT_EQ(dirty, 3);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(text.ToString(), "A and B");
}

// Records every text the setter publishes.
struct SetterRecord {
    std::vector<std::string> texts;
};

TEST_F(LocalizedTextTest, SetterPublishesAtStartAndOnLanguageChange)
{
    SetterRecord record;
    auto& object = host.Engine().CreateObject("Label");
    auto& setter = object.AddComponent<LocalizedTextSetter>();
    setter.Text()->SetLocalizedStringKey("title");
    // Connected after the key is set and before the Step, so the four records all come from the
    // Step. Repeats of an unchanged text count as well.
    auto connection = setter.textChanged.Connect([&](const std::string& text) { record.texts.push_back(text); });
    host.Engine().Step();
    EXPECT_EQ(record.texts, std::vector<std::string>(4, "Title"));
    EXPECT_TRUE(setter.RegisteredInLocalizationService());

    record.texts.clear();
    service->SetActiveLanguage("German");
    EXPECT_EQ(record.texts, std::vector<std::string>(2, "Titel"));

    // The Step between Destroy and the language change gives the setter its chance to unregister.
    Engine::Destroy(object);
    host.Engine().Step();
    EXPECT_EQ(service->GetAllLanguages().size(), 2U);
    record.texts.clear();
    service->SetActiveLanguage("English");  // the destroyed setter is no longer told
    EXPECT_TRUE(record.texts.empty());
}

TEST_F(LocalizedTextTest, LegacyKeyRestoredIntoAnEmptyTextOnly)
{
    auto& empty = host.Engine().CreateObject("Empty").AddComponent<LocalizedTextSetter>();
    // The old key field is moved into the text during the Step and then cleared, provided the text
    // has no key yet. The second setter already holds "k", so its old key is reported as an error
    // instead.
    empty.localizedStringKey = "title";
    auto& filled = host.Engine().CreateObject("Filled").AddComponent<LocalizedTextSetter>();
    filled.localizedStringKey = "title";
    filled.Text()->SetLocalizedStringKey("k");
    host.Engine().Step();
    EXPECT_EQ(empty.CurrentText(), "Title");
    EXPECT_TRUE(empty.localizedStringKey.empty());
    EXPECT_TRUE(host.Engine().Log().Contains(
        LogType::Error,
        "LocalizedTextSetter contains legacy localization key (title), but it cannot be restored to already filled "
        "localizedText (k)."));
}

}  // namespace
}  // namespace LocalizationTests
