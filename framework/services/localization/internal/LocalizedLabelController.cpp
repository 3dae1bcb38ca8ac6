/*
 * Turns a key or a raw text into the final string, font and scale of one label. SetText and
 * SetNonLocalizedText store their input and then call MarkDirty, which tries UpdateIfDirty at
 * once; if the label cannot be updated yet, isDirty stays set for a later call. An update fetches
 * the text, picks a font, measures the words, wraps or shrinks them to the label's limits and
 * hands the result to the label. Text stays in logical order while it is split and wrapped, and is
 * reordered for measuring and for output. Language changes arrive through the observer callbacks
 * and mark the label dirty again.
 */
#include "framework/services/localization/internal/LocalizedLabelController.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/Application.h"
#include "engine/runtime/Utf.h"
#include "engine/text/Font.h"
#include "framework/core/Core.h"
#include "framework/core/Exception.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Log.h"
#include "framework/core/utility/CompositeFormat.h"
#include "framework/core/utility/CurrentCulture.h"
#include "framework/core/utility/FontUtility.h"
#include "framework/core/utility/TextUtility.h"
#include "framework/services/localization/ILocalizationService.h"
#include "framework/services/localization/ILocalizedLabel.h"
#include "framework/services/localization/LocalizationService.h"
#include "framework/services/localization/RightToLeftText.h"

namespace Halvern::Localization::internal {

namespace {

constexpr int kWrapStep = 6;  // pixels: how much shorter each wrap target is than the last
constexpr char32_t kRightToLeftMark = U'\u200F';

// The result can be null, so callers test it before use.
std::shared_ptr<ILocalizationService> Service()
{
    return Core::GetService<ILocalizationService>();
}

bool IsWhiteSpace(char32_t c)
{
    // U+0009 to U+000D covers tab to carriage return. The no-break space U+00A0 counts as white
    // space here, while the zero-width space U+200B lies just past the U+2000 to U+200A range and
    // does not.
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Right-to-left characters are checked on well-formed text only, so a bad byte never reaches the error path.
bool AnyRightToLeft(const std::string& text)
{
    return ::Engine::Utf::IsValidUtf8(text) ? Utility::TextUtility::IsAnyCharacterRightToLeft(text)
                                            : Utility::TextUtility::IsAnyCharacterRightToLeft(
                                                  ::Engine::Utf::Utf32ToUtf8(::Engine::Utf::Utf8ToUtf32(text)));
}

bool StartsRightToLeft(const std::string& text)
{
    if (text.empty()) return false;
    std::size_t offset = 0;
    // Only the first code point matters. It is encoded again on its own because the category check
    // takes UTF-8 text and a position.
    const char32_t first = ::Engine::Utf::DecodeUtf8(text, offset);
    std::string encoded;
    ::Engine::Utf::AppendUtf8(encoded, first);
    return Utility::TextUtility::IsCharacterRAndAlCat(encoded, 0);
}

std::string Reordered(const std::string& text)
{
    if (const auto service = Service()) return service->ApplyBiDi(text);
    return RightToLeftText().ApplyBiDi(text);  // no service: reorder without its composition tables
}

// Keep the larger ratio out when its denominator is 0: a white-space text or a zero-size font has no extent.
float Fit(float limit, float extent)
{
    return extent > 0 ? limit / extent : 1.0f;
}

}  // namespace

/// What one update measures with: the label's font at the label's size and style, and the line height.
struct LocalizedLabelController::Measure {
    std::shared_ptr<::Engine::Font> font;
    int size = 0;  // 0: the font's own size (a font that cannot scale)
    ::Engine::FontStyle style = ::Engine::FontStyle::Normal;
    int spaceWidth = 0;
    // Includes the configured line height offset. Bounds uses it for dynamic fonts; other fonts
    // use their plain line height.
    float realLineHeight = 0;
    bool rightToLeft = false;
};

const LocalizedLabelController::Word& LocalizedLabelController::Word::NewLine()
{
    // Built once on first use; the word lists receive copies of it.
    static const Word marker = [] {
        Word word;
        word.isNewLine = true;
        return word;
    }();
    return marker;
}

const std::regex& LocalizedLabelController::RichTextRegex()
{
    // The first alternative matches tags without a value, such as b and /b in angle brackets; the
    // second matches tags with a hash value or digits, such as color=#ff0000 and size=20. The
    // pattern is static because compiling a regex is costly and MeasureWord needs it word by word.
    static const std::regex pattern(R"((<\/?\w+>)|(<\w+=("?#\w+"?|\d+)>))");
    return pattern;
}

LocalizedLabelController::~LocalizedLabelController()
{
    if (!registered) return;
    try {
        // The service was given this object as a raw pointer, so it has to be taken off the
        // observers before the memory goes away.
        if (const auto service = Service()) service->UnregisterILanguageChangeObserver(this);
    } catch (...) {
        // Nothing may leave a destructor; the service drops a dead observer on its next snapshot anyway.
    }
    registered = false;
}

void LocalizedLabelController::Initialize(ILocalizedLabel* host)
{
    label = host;
    // Remembers the host's font before a replacement is set, because later updates choose again
    // starting from this one.
    initialFont = host != nullptr ? host->Font() : nullptr;
    usingReplacementFont = false;
    RegisterIfRunning();
}

void LocalizedLabelController::Deinitialize()
{
    // The registered flag is not cleared here. It changes in OnUnregisteredFromLanguageChanges, so
    // it follows what the service reports.
    if (!registered || !::Engine::Application::isPlaying()) return;
    const auto service = Service();
    if (service != nullptr && service->IsInitialized()) service->UnregisterILanguageChangeObserver(this);
}

void LocalizedLabelController::RegisterIfRunning()
{
    // Safe to repeat, since a registered controller returns at once. Initialize tries first and
    // UpdateIfDirty tries again, which catches a service that was not initialized the first time.
    if (registered || !::Engine::Application::isPlaying()) return;
    const auto service = Service();
    if (service != nullptr && service->IsInitialized()) service->RegisterILanguageChangeObserver(this);
}

/* TEXT */

void LocalizedLabelController::SetKey(const char* newKey)
{
    // Key and raw text are stored separately, and rawMode selects the one TranslatedString reads.
    // This method does not refresh the label; SetText does so once the parameters are stored as
    // well.
    rawMode = false;
    if (newKey == nullptr) {
        HALVERN_LOG.Warning("Setting null reference as a key. Make sure this was intended!",
                            label != nullptr ? label->Context() : nullptr);
        key.clear();
    } else {
        key = newKey;
    }
}

void LocalizedLabelController::SetRaw(const char* newText)
{
    // Switches the source to rawText and leaves the stored key untouched. As with SetKey, the
    // refresh is left to the caller.
    rawMode = true;
    if (newText == nullptr) {
        HALVERN_LOG.Warning("Setting null reference as a text. Make sure this was intended!",
                            label != nullptr ? label->Context() : nullptr);
        rawText.clear();
    } else {
        rawText = newText;
    }
}

// Overwrites positions 0..n-1 and appends past the end; later entries of a longer list stay.
void LocalizedLabelController::SetParameters(const std::vector<std::string>& newValues)
{
    // With "1", "2", "3" stored, a new list holding just "9" gives "9", "2", "3". An empty list
    // changes nothing.
    for (std::size_t i = 0; i < newValues.size(); ++i) {
        if (i < values.size())
            values[i] = newValues[i];
        else
            values.push_back(newValues[i]);
    }
}

void LocalizedLabelController::SetText(const char* newKey)
{
    SetText(newKey, std::vector<std::string>{});
}

void LocalizedLabelController::SetText(const char* newKey, const std::vector<std::string>& newValues)
{
    // Both the key and the parameters are stored before the single MarkDirty, because that call
    // may update the label at once. Marking in between would format the new key with the old
    // values.
    SetKey(newKey);
    SetParameters(newValues);
    MarkDirty();
}

void LocalizedLabelController::SetText(const char* newKey, const std::string& first)
{
    SetText(newKey, std::vector<std::string>{first});
}

void LocalizedLabelController::SetText(const char* newKey, const std::string& first, const std::string& second)
{
    SetText(newKey, std::vector<std::string>{first, second});
}

void LocalizedLabelController::SetText(const char* newKey, const std::string& first, const std::string& second,
                                       const std::string& third)
{
    SetText(newKey, std::vector<std::string>{first, second, third});
}

void LocalizedLabelController::SetNonLocalizedText(const char* text)
{
    SetNonLocalizedText(text, std::vector<std::string>{});
}

void LocalizedLabelController::SetNonLocalizedText(const char* text, const std::vector<std::string>& newValues)
{
    SetRaw(text);
    SetParameters(newValues);
    MarkDirty();
}

void LocalizedLabelController::SetNonLocalizedText(const char* text, const std::string& first)
{
    SetNonLocalizedText(text, std::vector<std::string>{first});
}

void LocalizedLabelController::SetNonLocalizedText(const char* text, const std::string& first,
                                                   const std::string& second)
{
    SetNonLocalizedText(text, std::vector<std::string>{first, second});
}

void LocalizedLabelController::SetNonLocalizedText(const char* text, const std::string& first,
                                                   const std::string& second, const std::string& third)
{
    SetNonLocalizedText(text, std::vector<std::string>{first, second, third});
}

void LocalizedLabelController::SetParameterValue(int index, const std::string& value)
{
    if (index < 0) {
        Exceptions::Throw(ArgumentError("Index has to be greater than 0"));
        return;
    }
    const auto position = static_cast<std::size_t>(index);
    // Growing fills the gap with empty strings: with one value stored, setting index 3 makes four
    // entries, of which 1 and 2 are empty.
    if (position >= values.size()) values.resize(position + 1);
    values[position] = value;
    MarkDirty();
}

/* FONTS AND STATE */

void LocalizedLabelController::SetInitialFont(std::shared_ptr<::Engine::Font> font)
{
    // The label's font is not set here; the update compares the chosen font with the label's and
    // sets it when they differ.
    initialFont = std::move(font);
    MarkDirty();
}

void LocalizedLabelController::SetUseLanguageFontForNonLocalized(bool value)
{
    // An unchanged value returns early and saves a full measuring pass.
    if (value == useLanguageFontForNonLocalized) return;
    useLanguageFontForNonLocalized = value;
    MarkDirty();
}

void LocalizedLabelController::MarkDirty()
{
    isDirty = true;
    UpdateIfDirty();
}

/* LANGUAGE CHANGES */

void LocalizedLabelController::OnRegisteredToLanguageChanges()
{
    registered = true;
}

void LocalizedLabelController::OnUnregisteredFromLanguageChanges()
{
    registered = false;
}

void LocalizedLabelController::OnLanguageChanged(const std::string&)
{
    // The argument is not needed, because the update asks the service for the active language
    // itself.
    MarkDirty();
}

void LocalizedLabelController::OnLanguageChanged(const ILanguage&)
{
    MarkDirty();
}

/* UPDATE */

std::string LocalizedLabelController::TranslatedString() const
{
    // The label is used without a null test, so callers must have made one, as UpdateIfDirty does.
    const ::Engine::Object* context = label->Context();
    const auto logFormatError = [&](const std::string& message) {
        HALVERN_LOG.ErrorFormat(context,
                                "Incorrect parameters count ({0}) in label using translated string key \"{1}\". "
                                "FormatException message: {2}",
                                static_cast<int>(values.size()), key, message);
    };
    if (rawMode) {
        // Without values the raw text skips formatting, so braces in it appear as written. With
        // values, a format error is logged and the unformatted text is shown.
        if (values.empty()) return rawText;
        std::vector<FormatArg> args(values.begin(), values.end());
        FormatResult formatted = CompositeFormat(rawText, args);
        if (formatted) return formatted.Text();
        logFormatError(formatted.Error());
        return rawText;
    }
    const auto service = Service();
    // Outside play, or before the service is initialized, the key itself stands in for the
    // translation.
    if (!::Engine::Application::isPlaying() || service == nullptr || !service->IsInitialized()) return key;
    if (values.empty()) return service->GetString(key);
    FormatResult formatted = service->GetStringFormat(key, std::span<const std::string>(values));
    if (formatted) return formatted.Text();
    logFormatError(formatted.Error());
    // When the values do not fit the text, the label still shows the unformatted translation
    // instead of staying blank.
    return service->GetString(key);
}

LocalizedLabelController::Word LocalizedLabelController::MeasureWord(std::string text, bool appendSpace,
                                                                     const Measure& measure) const
{
    Word word;
    // The word keeps its logical text with tags for Build; the steps below change just the local
    // copy that is measured.
    word.rawLogicalString = text;
    word.appendSpace = appendSpace;
    if (label->SupportRichText()) text = std::regex_replace(text, RichTextRegex(), "");
    if (AnyRightToLeft(text)) text = Reordered(text);  // shaped forms are what gets drawn, so measure those
    const std::u32string characters = ::Engine::Utf::Utf8ToUtf32(text);
    word.isNonWhitespace =
        std::any_of(characters.begin(), characters.end(), [](char32_t c) { return !IsWhiteSpace(c); });
    if (!word.isNonWhitespace || measure.font == nullptr) return word;
    for (const char32_t c : characters) {
        if (c == kRightToLeftMark) continue;  // zero-width by definition, whatever a face reports for it
        const auto info = measure.font->GetCharacterInfo(c, measure.size, measure.style);
        // A character without glyph data in the font adds no width.
        if (!info) continue;
        word.advance += info->advance;
        word.maxHeight = std::max(word.maxHeight, info->maxY - info->minY);
    }
    return word;
}

LocalizedLabelController::Paragraph LocalizedLabelController::Split(const std::string& logical,
                                                                    const Measure& measure) const
{
    // Parts between line separators: at each position the first separator of the list that matches wins.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < logical.size();) {
        // A hit jumps past the whole separator, so if carriage return plus line feed is listed
        // ahead of a lone line feed, the pair makes one break and not two. An empty separator is
        // ignored: it would match everywhere and never move i forward.
        const auto separator = std::find_if(linesSplitStrings.begin(), linesSplitStrings.end(), [&](const auto& s) {
            return !s.empty() && std::string_view(logical).substr(i).starts_with(s);
        });
        if (separator == linesSplitStrings.end()) {
            ++i;
            continue;
        }
        parts.push_back(logical.substr(start, i - start));
        i += separator->size();
        start = i;
    }
    parts.push_back(logical.substr(start));

    const auto contains = [](const std::vector<char32_t>& set, char32_t c) {
        return std::find(set.begin(), set.end(), c) != set.end();
    };
    Paragraph paragraph;
    // Empty parts count as lines too, so "a", a blank line and "b" make 3 lines and keep their
    // height.
    paragraph.lines = static_cast<int>(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0) paragraph.words.push_back(Word::NewLine());
        const std::u32string part = ::Engine::Utf::Utf8ToUtf32(parts[p]);
        const std::size_t firstWord = paragraph.words.size();
        std::size_t wordStart = 0;
        // Cuts the word from wordStart up to, but not including, end. It does not move wordStart;
        // the loop does that.
        const auto add = [&](std::size_t end, bool appendSpace) {
            paragraph.words.push_back(
                MeasureWord(::Engine::Utf::Utf32ToUtf8(part.substr(wordStart, end - wordStart)), appendSpace, measure));
        };
        // An inclusive split character stays at the end of its word, and the next word follows
        // without a space: with "-" in that set, "well-known" gives "well-" and "known". An
        // exclusive one is dropped and comes back as a space in Build. With the space in that set,
        // "a  b" gives just "a" and "b", because the empty stretch between the two spaces is not
        // added.
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (contains(inclusiveWordSplitChars, part[i])) {
                add(i + 1, false);
                wordStart = i + 1;
            } else if (contains(exclusiveWordSplitChars, part[i])) {
                if (i > wordStart) add(i, true);
                wordStart = i + 1;
            } else if (i + 1 == part.size()) {
                // The last word has no split character behind it, so it is closed at the part's
                // final character.
                add(i + 1, true);
            }
        }
        int length = 0;
        // These two maxima bound the search in Wrap, which starts just below the longest line and
        // stops near the longest word.
        for (std::size_t w = firstWord; w < paragraph.words.size(); ++w) {
            length += paragraph.words[w].advance + (w > firstWord ? measure.spaceWidth : 0);
            paragraph.longestWordLength = std::max(paragraph.longestWordLength, paragraph.words[w].advance);
        }
        paragraph.longestLineLength = std::max(paragraph.longestLineLength, length);
    }
    return paragraph;
}

void LocalizedLabelController::Bounds(const Paragraph& paragraph, const Measure& measure, float characterSize,
                                      float& width, float& height) const
{
    width = height = 0;
    if (label == nullptr || measure.font == nullptr) return;
    int widest = 0;
    int line = 0;
    bool firstOnLine = true;
    for (const Word& word : paragraph.words) {
        if (word.isNewLine) {
            widest = std::max(widest, line);
            line = 0;
            firstOnLine = true;
            continue;
        }
        // Blank words take no room, and they do not count as the first word of a line either.
        if (!word.isNonWhitespace) continue;
        line += word.advance + (firstOnLine ? 0 : measure.spaceWidth);
        firstOnLine = false;
    }
    widest = std::max(widest, line);
    const float pixelScale = label->FontPixelScale() * characterSize;
    const float ownSize = static_cast<float>(measure.font->fontSize());
    const float lines = static_cast<float>(paragraph.lines);
    const float fontSize = static_cast<float>(label->FontSize());
    const float perOwnSize = ownSize > 0 ? 1.0f / ownSize : 0.0f;  // a zero-size font has no extent
    if (measure.font->dynamic()) {
        width = pixelScale * static_cast<float>(widest);
        height = pixelScale * measure.realLineHeight * perOwnSize * fontSize * lines * label->LineSpacing();
    } else {
        width = pixelScale * fontSize * perOwnSize * static_cast<float>(widest);
        height = pixelScale * fontSize * perOwnSize * measure.font->lineHeight() * lines * label->LineSpacing();
    }
}

float LocalizedLabelController::ResizeScale(const Paragraph& paragraph, const Measure& measure) const
{
    if (paragraph.lines == 0) return 0;
    float width = 0;
    float height = 0;
    Bounds(paragraph, measure, 1.0f, width, height);
    // The tighter limit wins, and the 1 keeps text from being enlarged. A height of 100 with 50
    // allowed and a width of 400 with 300 allowed give min(0.5, 0.75, 1) = 0.5.
    const float scale = std::min({Fit(label->MaximumHeight(), height), Fit(label->MaximumWidth(), width), 1.0f});
    // A ratio that is not a finite number falls back to 1, and a negative limit is raised to 0, so
    // the label never gets an unusable scale.
    return std::isfinite(scale) ? std::max(scale, 0.0f) : 1.0f;
}

LocalizedLabelController::Paragraph LocalizedLabelController::WrapTo(const Paragraph& source, int target,
                                                                     const Measure& measure) const
{
    Paragraph wrapped;
    wrapped.lines = source.words.empty() ? 0 : 1;
    wrapped.longestWordLength = source.longestWordLength;
    int length = 0;
    int pending = 0;
    for (const Word& word : source.words) {
        if (word.isNewLine) {
            wrapped.words.push_back(word);
            wrapped.longestLineLength = std::max(wrapped.longestLineLength, length);
            length = pending = 0;
            ++wrapped.lines;
            continue;
        }
        if (!word.isNonWhitespace) continue;
        // Greedy filling: with target 100, spaces of 5 and words of 40, 50 and 30, the first two
        // fit (50 + 40 + 5 = 95) and the third does not (30 + 95 + 5 = 130), so it starts a new
        // line. The length > 0 test lets a word wider than the target stand alone without an empty
        // line before it.
        if (length > 0 && word.advance + length + pending > target) {
            wrapped.words.push_back(Word::NewLine());
            wrapped.longestLineLength = std::max(wrapped.longestLineLength, length);
            ++wrapped.lines;
            length = pending = 0;
        }
        wrapped.words.push_back(word);
        length += pending + word.advance;
        // The space is held back until another word joins the line, so a trailing space does not
        // count towards the line's length.
        pending = word.appendSpace ? measure.spaceWidth : 0;
    }
    wrapped.longestLineLength = std::max(wrapped.longestLineLength, length);
    return wrapped;
}

// Searches for the line width that lets the text be drawn largest. It replaces the paragraph with
// the best wrapping found and returns that wrapping's scale.
float LocalizedLabelController::Wrap(Paragraph& paragraph, float scale, const Measure& measure) const
{
    if (wrapMode == WrapMode::NotAllowed) return scale;
    scale = ResizeScale(paragraph, measure);
    if (scale >= 1) return 1;
    // Starts as the unwrapped paragraph, which is therefore kept when no candidate gives a larger
    // scale.
    Paragraph best = paragraph;
    int target = paragraph.longestLineLength - kWrapStep;
    int tries = 0;
    // Limits how many poorer candidates are accepted since the last improvement: a longest word of
    // 50 gives 50 / 6 + 1 = 9, so the tenth one ends the search.
    const int maxTries = paragraph.longestWordLength / kWrapStep + 1;
    // Words are not broken, so targets near the longest word's width have little left to gain. The
    // target drops by at least kWrapStep in each round, which guarantees an end.
    while (target > paragraph.longestWordLength + kWrapStep) {
        // Each candidate is wrapped from the untouched paragraph, so breaks from earlier
        // candidates do not pile up; the text's own line breaks are carried over.
        Paragraph candidate = WrapTo(paragraph, target, measure);
        // A maxWrapLines of 0 or less means no limit. Narrower targets cannot need fewer lines, so
        // the search can stop at the first candidate over it.
        if (maxWrapLines > 0 && candidate.lines > maxWrapLines) break;
        const float candidateScale = ResizeScale(candidate, measure);
        // The scale does not rise evenly: an added line costs height at once, while the width may
        // shrink enough only some steps later. A poorer candidate is therefore counted and does
        // not end the search by itself.
        if (candidateScale < scale) {
            if (++tries > maxTries) break;
        } else if (candidateScale > scale) {
            tries = 0;
            scale = candidateScale;
            if (candidateScale >= 1) {
                paragraph = std::move(candidate);
                return 1;
            }
            target = std::min(candidate.longestLineLength, target) - kWrapStep;
            best = std::move(candidate);
            continue;
        }
        // Going below the longest line actually reached skips targets that would wrap the same
        // way: for target 200 and a longest line of 180, the next target is 174.
        target = std::min(candidate.longestLineLength, target) - kWrapStep;
    }
    paragraph = std::move(best);
    return scale;
}

std::string LocalizedLabelController::Build(const Paragraph& paragraph)
{
    // The first character of the first word sets the direction for the whole text. A text that is
    // empty or opens with a line break counts as left-to-right.
    const bool rightToLeft = !paragraph.words.empty() && !paragraph.words.front().isNewLine &&
                             StartsRightToLeft(paragraph.words.front().rawLogicalString);
    std::string text;
    const Word* previous = nullptr;
    for (const Word& word : paragraph.words) {
        if (word.isNewLine) {
            text += '\n';
            // The mark is an invisible strong right-to-left character, so a following line keeps
            // that direction even when it begins with a digit or punctuation.
            if (rightToLeft) ::Engine::Utf::AppendUtf8(text, kRightToLeftMark);
            // Forgetting the previous word keeps its pending space from opening the new line.
            previous = nullptr;
            continue;
        }
        if (previous != nullptr && previous->appendSpace) text += ' ';
        text += word.rawLogicalString;
        previous = &word;
    }
    return text;
}

void LocalizedLabelController::UpdateIfDirty()
{
    // On an early return isDirty keeps its value, so the work is done by a later call once the
    // label is active and the core is initialized.
    if (!isDirty || label == nullptr || !label->IsActive() || initialFont == nullptr || !Core::IsInitialized()) return;
    RegisterIfRunning();

    const auto service = Service();
    const bool serviceRuns = service != nullptr && service->IsInitialized();
    const std::shared_ptr<ILanguage> active = serviceRuns ? service->ActiveLanguage() : nullptr;
    // Without an active language the current culture supplies the case rules.
    const std::string culture = active != nullptr ? active->GetCultureInfo().Name() : Utility::CurrentCulture::Name();
    // Case is changed before fonts and widths are looked at, because capitals and small letters
    // can differ in width and in the glyphs they need.
    const std::string logical = Utility::TextUtility::ToCase(TranslatedString(), caseFormat, culture);

    Measure measure;
    measure.rightToLeft = AnyRightToLeft(logical);
    // The reordered copy serves the font check and the glyph request, since its shaped characters
    // are the ones drawn. Splitting goes on with the logical text.
    const std::string display = measure.rightToLeft ? Reordered(logical) : logical;

    if (!display.empty() && ::Engine::Application::isPlaying()) {
        std::shared_ptr<::Engine::Font> font;
        // The choice starts from initialFont and not from the label's current font, so a
        // replacement can be undone when the text or language changes back. In the else branch
        // active is set, which implies a non-null service.
        if ((rawMode && !useLanguageFontForNonLocalized) || active == nullptr)
            font = Utility::FontUtility::ValidateText(initialFont, display);
        else
            font = service->FontSupportsLanguage(initialFont.get(), active.get()) ? initialFont
                                                                                  : Utility::FontUtility::DefaultFont();
        if (font != nullptr && font != label->Font()) {
            label->SetFont(font);
            usingReplacementFont = font != initialFont;
        }
    }

    // Read after the possible SetFont above, so that measuring uses the font the label will draw
    // with.
    measure.font = label->Font();
    measure.style = label->FontStyle();
    if (measure.font != nullptr) {
        measure.size = measure.font->dynamic() ? label->FontSize() : 0;
        // The glyphs are requested before widths are read from the font. A failed request is
        // logged and the update goes on with whatever glyph data is there.
        if (measure.font->dynamic() &&
            !measure.font->RequestCharactersInTexture(display, measure.size, measure.style)) {
            HALVERN_LOG.Error("Could not fetch characters in font. Requested string in next log.", label->Context());
            HALVERN_LOG.Error(display, label->Context());
        }
        if (const auto space = measure.font->GetCharacterInfo(U' ', measure.size, measure.style))
            measure.spaceWidth = space->advance;
        float offset = 1.0f;
        // ConfigNode is reached through the concrete service class. With another implementation,
        // no node or no matching row, the offset stays 1; otherwise the first matching row wins.
        const auto concrete = std::dynamic_pointer_cast<LocalizationService>(service);
        if (concrete != nullptr && concrete->ConfigNode() != nullptr) {
            for (const auto& row : concrete->ConfigNode()->fontsConfiguration)
                if (row != nullptr && row->Matches(*measure.font)) {
                    offset = row->lineHeightOffset;
                    break;
                }
        }
        measure.realLineHeight = measure.font->lineHeight() + offset;
    }

    // Lines have to be broken in logical order. Breaking text that is already reordered would put
    // the end of a right-to-left sentence on the first line.
    Paragraph paragraph = Split(logical, measure);
    float scale = 1.0f;
    if (label->Resize() && !logical.empty()) {
        scale = ResizeScale(paragraph, measure);
        // Wrapping is tried only when the text does not fit as it is, so fitting text keeps its
        // own line breaks.
        if (scale < 1) scale = Wrap(paragraph, scale, measure);
    }
    // Measured after wrapping but without the scale, so the preferred size describes the final
    // lines at full size.
    Bounds(paragraph, measure, 1.0f, preferredWidth, preferredHeight);

    std::string text = Build(paragraph);
    // Reordered again as a whole now that the line breaks and direction marks are in place; the
    // earlier display copy has neither.
    if (measure.rightToLeft) text = Reordered(text);
    label->ApplyScale(scale);
    label->SetText(text);
    label->Updated();
    // Cleared last, so an exception on the way here leaves the label due for another update.
    isDirty = false;
}

}  // namespace Halvern::Localization::internal
