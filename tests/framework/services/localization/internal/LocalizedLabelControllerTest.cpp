/*
 * Checks how the label controller turns a key or raw text into what a label shows: translated,
 * formatted, split into words, wrapped, scaled to fit and reordered for right-to-left scripts. A
 * fake font with fixed widths makes each size computable by hand, and a recording label supplies
 * the limits and keeps the results. Start() brings up the framework over a small configuration and
 * attaches the controller to the label. Limits, wrap settings and fonts are set before the text,
 * because setting the text runs the layout. The fixture takes everything down in the reverse
 * order.
 */
#include "framework/services/localization/internal/LocalizedLabelController.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "device/DeviceTypes.h"
#include "engine/Application.h"
#include "engine/runtime/Utf.h"
#include "engine/text/Font.h"
#include "framework/core/Core.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/config/ConfigTools.h"
#include "framework/core/utility/FontUtility.h"
#include "framework/services/FrameworkServicesTypes.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/localization/ILocalizedLabel.h"
#include "framework/services/localization/RightToLeftText.h"
#include "tests/support/TestContent.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::LogType;
using Halvern::Core;
using Halvern::Localization::ILocalizationService;
using Controller = Halvern::Localization::internal::LocalizedLabelController;

// Lets the tests spell Hebrew and Chinese as code points while labels and controller exchange
// UTF-8.
std::string Utf8(std::u32string_view text)
{
    return Engine::Utf::Utf32ToUtf8(text);
}

// Every glyph 10 pixels wide and 10 tall (y -2..8), lines 12 pixels apart, designed at 10 pixels; U+200F takes no
// room, as in real faces. Characters listed in `missing` have no glyph.
class FixedAdvanceFont final : public Engine::Font {
public:
    // The name is what a font row's "fontName" is matched against. A design size of 0 is used on
    // purpose by the finite scale tests.
    explicit FixedAdvanceFont(std::string name, int designSize = 10) : Font(std::move(name)), designSize(designSize) {}

    std::u32string missing;

    bool HasCharacter(char32_t c) const override { return missing.find(c) == std::u32string::npos; }
    int fontSize() const override { return designSize; }
    float lineHeight() const override { return 12.0f; }
    bool dynamic() const override { return true; }
    // Size and style are ignored, so a character measures the same at whatever size the controller
    // asks for.
    std::optional<CharacterInfo> GetCharacterInfo(char32_t c, int, Engine::FontStyle) const override
    {
        if (!HasCharacter(c)) return std::nullopt;
        return CharacterInfo{c == U'\u200F' ? 0 : 10, -2, 8};
    }
    // Reports the characters as ready at once, so no test depends on a glyph texture being filled.
    bool RequestCharactersInTexture(std::string_view, int, Engine::FontStyle) const override { return true; }

private:
    int designSize;
};

// A label host that records what the controller shows on it.
class RecordingLabel final : public Halvern::Localization::ILocalizedLabel {
public:
    float maximumWidth = 1000;
    float maximumHeight = 1000;
    float lineSpacing = 1;
    int fontSize = 10;
    bool resize = true;
    bool active = true;
    bool richText = false;
    bool alwaysApplyBiDi = false;
    std::shared_ptr<Engine::Font> font;
    float pixelScale = 1;
    // Counts how often the controller checks the height limit, which stands in for the number of
    // layouts it tried. Mutable because the getter is const.
    mutable int maximumHeightReads = 0;

    // A scale of -1 and the text "<unset>" are not results of a layout, so an untouched label can
    // be told from an updated one.
    float scale = -1;
    std::string text = "<unset>";
    int updates = 0;

    Engine::Event<>& FontChanged() override { return fontChanged; }
    float MaximumWidth() const override { return maximumWidth; }
    // The comma operator counts the read first and then yields the limit.
    float MaximumHeight() const override { return ++maximumHeightReads, maximumHeight; }
    float LineSpacing() const override { return lineSpacing; }
    int FontSize() const override { return fontSize; }
    bool Resize() const override { return resize; }
    bool IsActive() const override { return active; }
    bool SupportRichText() const override { return richText; }
    bool AlwaysApplyBiDi() const override { return alwaysApplyBiDi; }
    void SetAlwaysApplyBiDi(bool value) override { alwaysApplyBiDi = value; }
    std::shared_ptr<Engine::Font> Font() const override { return font; }
    // Stores the font without raising fontChanged, so a swap made by the controller does not come
    // back to it as an event.
    void SetFont(std::shared_ptr<Engine::Font> value) override { font = std::move(value); }
    Engine::FontStyle FontStyle() const override { return Engine::FontStyle::Normal; }
    const Engine::Object* Context() const override { return nullptr; }
    float FontPixelScale() const override { return pixelScale; }
    void ApplyScale(float value) override { scale = value; }
    void SetText(const std::string& value) override { text = value; }
    void Updated() override { ++updates; }

private:
    Engine::Event<> fontChanged;
};

// The framework started over a configuration of this test's with the localization service: English and Hebrew,
// and a font row for the fake font named "Fixed".
std::string ConfigText(const std::string& fontRow)
{
    return std::string(R"({"servicesFacade":{"initializeCoreAutomatically":false,)"
                       R"("remoteConfigHandlerTypeName":"Halvern.Initialization.PluginsRemoteConfigHandler",)"
                       R"("waitForRemoteConfig":false,"servicesConfig":{)"
                       R"("localizationServiceType":"Halvern.Localization.LocalizationService"},)"
                       R"("ignoredInitializationFailureTypes":[]},"diagnostics":{"throwExceptions":false},)"
                       R"("localization":{"defaultLanguage":"English","forceDefaultLanguage":true,"languages":[)"
                       R"({"name":"English","isSupported":true,"translatedName":"English","rightToLeft":false,)"
                       R"("cultureInfoName":"en-US"},)"
                       R"({"name":"Hebrew","isSupported":true,"translatedName":"Hebrew","rightToLeft":true,)"
                       R"("cultureInfoName":"he-IL"}],)"
                       R"("fontsConfiguration":[)") +
           fontRow +
           R"(],"languageTranslationsCollection":{)"
           R"("english":{"title":"Trade now","score":"Score: {0} of {1}"},)"
           R"("hebrew":{"title":"\u05d0\u05d1 \u05d2\u05d3"}}}})";
}

class LocalizedLabelControllerTest : public testing::Test {
protected:
    // The members exist by the time this body runs, and Start() comes later, so the controller
    // meets this font as the label's initial one.
    LocalizedLabelControllerTest() { label.font = font; }

    ~LocalizedLabelControllerTest() override
    {
        // The default font is static and would otherwise carry over into the next test.
        Halvern::Utility::FontUtility::SetDefaultFont(nullptr);
        // Empty when a test never got as far as creating the engine; then there is no framework to
        // stop.
        if (engine) {
            controller.reset();  // it unregisters while the service still exists
            if (Core::IsInitialized()) {
                bool stopped = false;
                // Stopping finishes through a callback while the engine runs. The callback writes
                // to a local variable, so the wait has to take place inside this block.
                Core::Deinitialize([&stopped] { stopped = true; });
                engine->RunUntil([&] { return stopped; }, 5.0);
            }
            // Last, because the shutdown above still needs the engine to run.
            engine.reset();
        }
    }

    // Start the framework (with the service) over the test configuration and host the controller in the label.
    void Start(const std::string& fontRow = "")
    {
        // The configuration names its handler and service by type name, so the types must be
        // registered before the framework starts.
        Halvern::RegisterCoreTypes();
        Halvern::RegisterFrameworkServicesTypes();
        Device::RegisterDeviceTypes();
        // The file has to be in place before the engine and the framework start and read their
        // configuration.
        content.Write("Core/config.json", ConfigText(fontRow));
        engine.emplace();
        // Drops a configuration cached by an earlier test, which would hide the one just written.
        Halvern::Config::ConfigTools::ResetConfigCache();
        Halvern::Utility::FontUtility::SetDefaultFont(defaultFont);
        Core::Initialize();
        ASSERT_TRUE(engine->RunUntil([] { return Core::IsInitialized(); }, 10.0)) << engine->Log().Dump();
        ASSERT_NE(Core::GetService<ILocalizationService>(), nullptr);
        // Comes after the service is up, so that the controller can register with it.
        controller->Initialize(&label);
        engine->Log().Clear();  // the start's own lines (services this binary lacks, no tables) are not ours
    }

    Engine::TestContent content;
    // Optional, so that the engine is created in Start() after the configuration is written and
    // can be destroyed at a chosen point.
    std::optional<Engine::TestEngine> engine;
    std::shared_ptr<FixedAdvanceFont> font = std::make_shared<FixedAdvanceFont>("Fixed");
    std::shared_ptr<FixedAdvanceFont> defaultFont = std::make_shared<FixedAdvanceFont>("Default");
    // Declared before the controller, which keeps a pointer to it, and therefore destroyed after
    // it.
    RecordingLabel label;
    std::unique_ptr<Controller> controller = std::make_unique<Controller>();
};

/* FIT AND SHRINK */

TEST_F(LocalizedLabelControllerTest, ATextThatFitsIsShownUnscaledAtItsNaturalSize)
{
    Start();
    controller->SetNonLocalizedText("abc de");
    EXPECT_EQ(label.text, "abc de");
    EXPECT_EQ(label.scale, 1.0f);
    EXPECT_EQ(label.updates, 1);
    EXPECT_FLOAT_EQ(controller->PreferredWidth(), 60);   // 30 + a space of 10 + 20
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), 13);  // line height 12 plus 1 without a font row
}

TEST_F(LocalizedLabelControllerTest, WithoutWrappingATextTwiceTooWideIsHalvedOnOneLine)
{
    Start();
    // The text is 60 wide, so 30 / 60 gives the scale of 0.5.
    label.maximumWidth = 30;
    controller->SetNonLocalizedText("abc de");
    EXPECT_FLOAT_EQ(label.scale, 0.5f);
    EXPECT_EQ(label.text, "abc de");
}

TEST_F(LocalizedLabelControllerTest, TheFontRowsOffsetIsAddedToTheLineHeight)
{
    // The row applies because its name equals the font's. Without it the same two lines would be 2
    // * (12 + 1) = 26 tall.
    Start(R"({"fontName":"Fixed","lineHeightOffset":3,"unsupportedLanguages":[]})");
    controller->SetNonLocalizedText("ab\ncd");
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), 30);  // two lines of 12 + 3
}

/* WRAPPING */

struct WrapCase {
    const char* name;
    const char* text;
    float maximumWidth;
    float maximumHeight;
    // 0 means no bound on the number of lines.
    int maxWrapLines;
    const char* shown;
    float scale;
};

class LocalizedLabelWrapTest : public LocalizedLabelControllerTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(LocalizedLabelWrapTest, TakesTheBestWrapWithinTheLimits)
{
    Start();
    const WrapCase& row = GetParam();
    // Everything the layout reads is set before the text, which triggers it.
    controller->wrapMode = Controller::WrapMode::Allowed;
    controller->maxWrapLines = row.maxWrapLines;
    label.maximumWidth = row.maximumWidth;
    label.maximumHeight = row.maximumHeight;
    controller->SetNonLocalizedText(row.text);
    EXPECT_EQ(label.text, row.shown);
    // Ratios such as 20 / 26 have no exact float value, hence the tolerance.
    EXPECT_NEAR(label.scale, row.scale, 1e-4);
}

// Words of the fake font: 10 pixels a character, spaces 10, lines 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedLabelWrapTest,
    testing::Values(
        // 190 wide: the wrap at 184 scales 0.71, the one at 134 fits (scale 1) and is taken at once.
        WrapCase{"FirstWrapThatFitsIsTaken", "aaaa bbbb cccc dddd", 100, 100, 0, "aaaa bbbb\ncccc dddd", 1.0f},
        // Two lines scale 20/26; the four-line wrap at 84 scales worse and is not taken.
        WrapCase{"WorseWrapIsNotTaken", "aaaa bbbb cccc dddd", 100, 20, 0, "aaaa bbbb\ncccc dddd", 20.0f / 26},
        // Three lines would fit; with at most two, the best two-line wrap stays, scaled 50/80.
        WrapCase{"AtMostTwoLines", "aa bb cc dd ee ff", 50, 100, 2, "aa bb cc\ndd ee ff", 50.0f / 80},
        WrapCase{"ThreeLinesWithoutBound", "aa bb cc dd ee ff", 50, 100, 0, "aa bb\ncc dd\nee ff", 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizedLabelControllerTest, WrappingGivesUpAfterTooManyWorseTries)
{
    Start();
    controller->wrapMode = Controller::WrapMode::Allowed;
    label.maximumWidth = 100;
    label.maximumHeight = 13;  // one line only: every wrap scales worse than the unwrapped text
    controller->SetNonLocalizedText("a b c d e f g h i j");
    // Ten letters and nine spaces are 190 wide, so one line scales to 100 / 190, about 0.526. Two
    // lines are 26 tall against a limit of 13 and reach at most 0.5, so a wrap cannot win.
    EXPECT_NEAR(label.scale, 100.0f / 190, 1e-4);
    EXPECT_EQ(label.text, "a b c d e f g h i j");
    // Two scale checks before wrapping, then three worse wraps (longest word 10: 10 / 6 + 1 tries) and no more,
    // though the targets would allow eight.
    EXPECT_EQ(label.maximumHeightReads, 5);
}

/* SPLITTING */

struct SplitCase {
    const char* name;
    std::u32string text;
    bool richText;
    std::u32string shown;
    // Width and height are the natural size before scaling; the limits of 1000 leave these texts
    // unscaled.
    float width;
    float height;
};

class LocalizedLabelSplitTest : public LocalizedLabelControllerTest, public testing::WithParamInterface<SplitCase> {};

TEST_P(LocalizedLabelSplitTest, SplitsMeasuresAndRebuilds)
{
    Start();
    label.richText = GetParam().richText;
    // The temporary string lives until the end of this statement, long enough for the call to use
    // its pointer.
    controller->SetNonLocalizedText(Utf8(GetParam().text).c_str());
    EXPECT_EQ(label.text, Utf8(GetParam().shown));
    EXPECT_FLOAT_EQ(controller->PreferredWidth(), GetParam().width);
    EXPECT_FLOAT_EQ(controller->PreferredHeight(), GetParam().height);
}

// Runs of separators collapse to one gap: "ab  cd\fef" measures 3 * 20 + 2 * 10 = 80. With rich
// text on, tags stay in the shown text but take no width, so "ab", a space and "c" give 40; with
// it off, "<b>ab</b>" is nine ordinary characters and gives 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizedLabelSplitTest,
    testing::Values(
        // Split after each full stop, which stays with its word: rebuilt without spaces, measured without them.
        SplitCase{"ChineseFullStops", U"\u4F60\u597D\u3002\u4E16\u754C\u3002", false,
                  U"\u4F60\u597D\u3002\u4E16\u754C\u3002", 70, 13},
        SplitCase{"CarriageReturnLineFeedIsOneBreak", U"ab\r\ncd", false, U"ab\ncd", 20, 26},
        SplitCase{"LoneCarriageReturnBreaks", U"ab\rcd", false, U"ab\ncd", 20, 26},
        SplitCase{"ExclusiveSeparatorsAreDropped", U"ab  cd\fef", false, U"ab cd ef", 80, 13},
        SplitCase{"TagsAreNotMeasuredWithRichText", U"<b>ab</b> <color=#ff0000>c</color>", true,
                  U"<b>ab</b> <color=#ff0000>c</color>", 40, 13},
        SplitCase{"TagsAreTextWithoutRichText", U"<b>ab</b>", false, U"<b>ab</b>", 90, 13}),
    [](const auto& info) { return std::string(info.param.name); });

/* TEXTS AND PARAMETERS */

TEST_F(LocalizedLabelControllerTest, ARawFormatWithTooFewParametersIsShownUnformattedWithTheError)
{
    Start();
    // {1} needs a second parameter, so formatting fails and the format itself is shown. The quoted
    // key in the message is empty because the text was given raw.
    controller->SetNonLocalizedText("{0}/{1}", "5");
    EXPECT_EQ(label.text, "{0}/{1}");
    EXPECT_EQ(engine->Log().Messages(LogType::Error),
              std::vector<std::string>{"Incorrect parameters count (1) in label using translated string key \"\". "
                                       "FormatException message: Index (zero based) must be greater than or equal to "
                                       "zero and less than the size of the argument list."})
        << engine->Log().Dump();
}

TEST_F(LocalizedLabelControllerTest, AShorterParameterListKeepsTheLaterOldEntries)
{
    Start();
    controller->SetNonLocalizedText("{0}-{1}-{2}", "a", "b", "c");
    // The one-element list overwrites entry 0 and leaves "b" and "c" where they are.
    controller->SetNonLocalizedText("{0}-{1}-{2}", std::vector<std::string>{"x"});
    EXPECT_EQ(label.text, "x-b-c");
    // Index 4 lies beyond the three entries, so the list grows to five and the gap at index 3
    // becomes an empty string.
    controller->SetParameterValue(4, "e");
    EXPECT_EQ(controller->parameters(), (std::vector<std::string>{"x", "b", "c", "", "e"}));
    // Cleared so that the count below covers the negative index alone, which is refused without
    // touching the list.
    engine->Log().Clear();
    controller->SetParameterValue(-1, "z");
    EXPECT_EQ(controller->parameters().size(), 5u);
    EXPECT_EQ(engine->Log().Count(LogType::Error), 1u) << engine->Log().Dump();
}

TEST_F(LocalizedLabelControllerTest, KeysAreTranslatedAndFormattedByTheService)
{
    Start();
    controller->SetText("title");
    EXPECT_EQ(label.text, "Trade now");
    controller->SetText("score", "3", "5");
    EXPECT_EQ(label.text, "Score: 3 of 5");
    // A null key is stored as an empty one, with a warning in case it was not meant.
    controller->SetText(nullptr);
    EXPECT_EQ(controller->localizedStringKey(), "");
    EXPECT_TRUE(
        engine->Log().Contains(LogType::Warning, "Setting null reference as a key. Make sure this was intended!"))
        << engine->Log().Dump();
}

TEST_F(LocalizedLabelControllerTest, NothingIsShownBeforeTheLabelIsActive)
{
    label.active = false;
    // The label is inactive during the attachment as well, so neither that nor the new text may
    // reach it.
    Start();
    controller->SetNonLocalizedText("abc");
    EXPECT_EQ(label.updates, 0);
    label.active = true;
    // Setting the flag alone tells the controller nothing. MarkDirty() makes it lay out the text
    // it kept from the earlier call.
    controller->MarkDirty();
    EXPECT_EQ(label.text, "abc");
}

/* FONTS AND RIGHT TO LEFT */

TEST_F(LocalizedLabelControllerTest, AFontRowThatListsTheActiveLanguageAsUnsupportedGivesTheDefaultFont)
{
    // English is the active language after the start, so listing it as unsupported forces the
    // replacement even though the font has all the characters.
    Start(R"({"fontName":"Fixed","lineHeightOffset":1,"unsupportedLanguages":["English"]})");
    controller->SetText("title");
    EXPECT_EQ(label.font, defaultFont);
    EXPECT_TRUE(controller->UsingReplacementFont());
    // The label's own font is remembered, so the controller can go back to it.
    EXPECT_EQ(controller->InitialFont(), font);
}

TEST_F(LocalizedLabelControllerTest, ARawTextTheFontCannotShowFallsBackToTheDefaultFont)
{
    // One absent character is enough: U+05D1 is still available, yet the whole text moves to the
    // default font.
    font->missing = U"\u05D0";
    Start();
    controller->SetNonLocalizedText(Utf8(U"\u05D0\u05D1").c_str());
    EXPECT_EQ(label.font, defaultFont);
    EXPECT_TRUE(controller->UsingReplacementFont());
    // The choice is made anew for each text, so one the original font can show brings that font
    // back.
    controller->SetNonLocalizedText("ab");
    EXPECT_EQ(label.font, font);
    EXPECT_FALSE(controller->UsingReplacementFont());
}

struct FiniteCase {
    const char* name;
    const char* text;
    // Zero here, a zero pixel scale or a text without visible width could end up as a divisor and
    // yield infinity or NaN.
    int fontDesignSize;
    float pixelScale;
};

class LocalizedLabelFiniteScaleTest : public LocalizedLabelControllerTest,
                                      public testing::WithParamInterface<FiniteCase> {};

TEST_P(LocalizedLabelFiniteScaleTest, ScaleStaysFinite)
{
    font = std::make_shared<FixedAdvanceFont>("Fixed", GetParam().fontDesignSize);
    // The constructor already gave the label the standard font, so the replacement has to be
    // handed over again before Start().
    label.font = font;
    label.pixelScale = GetParam().pixelScale;
    // Limits this small make "abc", 30 wide, need shrinking, so the scale really is computed.
    label.maximumWidth = 10;
    label.maximumHeight = 10;
    Start();
    controller->SetNonLocalizedText(GetParam().text);
    // The exact scale is left open; it just has to be a finite number from 0 to 1.
    EXPECT_TRUE(std::isfinite(label.scale)) << label.scale;
    EXPECT_GE(label.scale, 0.0f);
    EXPECT_LE(label.scale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalizedLabelFiniteScaleTest,
                         testing::Values(FiniteCase{"WhiteSpaceOnly", "   ", 10, 1},
                                         FiniteCase{"ZeroSizeFont", "abc", 0, 1},
                                         FiniteCase{"ZeroPixelScale", "abc", 10, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizedLabelControllerTest, AWrappedRightToLeftParagraphIsReorderedLineByLine)
{
    Start();
    // English stays the active language and alwaysApplyBiDi is off, so the reordering follows from
    // the characters of the text itself.
    controller->wrapMode = Controller::WrapMode::Allowed;
    label.maximumWidth = 50;
    label.maximumHeight = 100;
    // Four Hebrew words of two letters: 110 wide, wrapped to two lines of 50.
    controller->SetNonLocalizedText(Utf8(U"\u05D0\u05D1 \u05D2\u05D3 \u05D4\u05D5 \u05D6\u05D7").c_str());
    EXPECT_EQ(label.scale, 1.0f);
    // Logically "אב גד" and then "\n" + U+200F + "הו זח"; each line is its own right-to-left paragraph, so each
    // is reversed on its own and its mark stands at its visual end.
    EXPECT_EQ(label.text, Utf8(U"\u05D3\u05D2 \u05D1\u05D0\u200F\n\u05D7\u05D6 \u05D5\u05D4\u200F"));
}

TEST_F(LocalizedLabelControllerTest, ALanguageChangeUpdatesARegisteredLabel)
{
    Start();
    controller->SetText("title");
    // Registration is what brings the language change to the controller; without it the check
    // below would fail for another reason.
    ASSERT_TRUE(controller->RegisteredInLocalizationService());
    Core::GetService<ILocalizationService>()->SetActiveLanguage(std::string_view("Hebrew"));
    EXPECT_EQ(label.text, Utf8(U"\u05D3\u05D2 \u05D1\u05D0\u200F"));
    controller.reset();  // unregisters: a later change must not reach the destroyed controller
    Core::GetService<ILocalizationService>()->SetActiveLanguage(std::string_view("English"));
    // The label outlives its controller, so a write after the reset would show here as the English
    // title.
    EXPECT_EQ(label.text, Utf8(U"\u05D3\u05D2 \u05D1\u05D0\u200F"));
}

}  // namespace
