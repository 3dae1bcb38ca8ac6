/*
 * Checks from drawn pixels that a Hebrew word given in logical order appears on screen in visual
 * order. The fixture starts the framework on an offscreen canvas, and an adapter lets the label
 * controller write its laid-out string into a real text widget. After a frame the widget's area is
 * reduced to one ink count per column. Single letters, written to the widget directly, give
 * reference profiles that are slid along the word's profile to find where each letter stands. The
 * framework must be running before the controller is given text, and each text change needs a
 * frame before pixels are read.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Utf.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/Core.h"
#include "framework/services/localization/ILocalizedLabel.h"
#include "framework/services/localization/internal/LocalizedLabelController.h"
#include "tests/e2e/ProgramLaunch.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

using Engine::FrameRenderer;
using Halvern::Core;

// The 300 by 60 label sits centred, leaving margins of (320 - 300) / 2 = 10 and (80 - 60) / 2 =
// 10. The pixel reads below use those bounds, so canvas size, label size and bounds must change
// together.
constexpr int kWidth = 320;
constexpr int kHeight = 80;
constexpr int kFontSize = 32;

// The engine's text widget as a localized label: what the controller lays out is what the renderer draws.
class TextLabel final : public Halvern::Localization::ILocalizedLabel {
public:
    // Keeps only a reference, so the widget must outlive this adapter.
    explicit TextLabel(Engine::Text& text) : text(text) {}

    Engine::Event<>& FontChanged() override { return fontChanged; }
    float MaximumWidth() const override { return text.rectTransform().rect().width; }
    float MaximumHeight() const override { return text.rectTransform().rect().height; }
    float LineSpacing() const override { return text.lineSpacing; }
    int FontSize() const override { return text.fontSize; }
    bool Resize() const override { return false; }
    bool IsActive() const override { return text.gameObject().activeInHierarchy(); }
    bool SupportRichText() const override { return text.supportRichText; }
    bool AlwaysApplyBiDi() const override { return false; }
    void SetAlwaysApplyBiDi(bool) override {}
    std::shared_ptr<Engine::Font> Font() const override { return text.resolvedFont(); }
    void SetFont(std::shared_ptr<Engine::Font> font) override
    {
        // The font is stored before the event is raised, so a listener that reads the widget finds
        // the new one.
        text.font = std::move(font);
        fontChanged.Raise();
    }
    Engine::FontStyle FontStyle() const override { return text.fontStyle; }
    const Engine::Object* Context() const override { return &text.gameObject(); }
    float FontPixelScale() const override { return 1.0f; }
    void ApplyScale(float scale) override { text.rectTransform().SetLocalScale(Engine::Vector3(scale, scale, 1)); }
    void SetText(const std::string& value) override { text.text = value; }
    void Updated() override {}

private:
    Engine::Text& text;
    Engine::Event<> fontChanged;
};

// Lit pixels in each column of the label's rectangle, left to right.
std::vector<int> InkColumns(int x0, int x1, int y0, int y1)
{
    std::vector<int> columns;
    for (int x = x0; x < x1; ++x) {
        int lit = 0;
        for (int y = y0; y < y1; ++y) {
            const auto pixel = FrameRenderer::ReadPixel(x, y);
            // A pixel counts only when all three channels exceed 128, which drops faint edge
            // pixels of the white text. A pixel that cannot be read counts as unlit.
            lit += pixel && pixel->r > 128 && pixel->g > 128 && pixel->b > 128 ? 1 : 0;
        }
        columns.push_back(lit);
    }
    return columns;
}

// The shift at which `glyph` matches `line` best, and how far off it is there (sum of column differences).
std::pair<int, int> BestMatch(const std::vector<int>& line, const std::vector<int>& glyph)
{
    // Stays {-1, 1 << 30} when the glyph is wider than the line. Line {0, 3, 5, 0} with glyph {3,
    // 5} scores 5 at shift 0 and 0 at shift 1, giving {1, 0}.
    std::pair<int, int> best{-1, 1 << 30};
    // The sizes are unsigned, so the bound is written as a sum: subtracting a wider glyph from the
    // line would wrap around.
    for (std::size_t shift = 0; shift + glyph.size() <= line.size(); ++shift) {
        int difference = 0;
        for (std::size_t i = 0; i < glyph.size(); ++i)
            difference += std::abs(line[shift + i] - glyph[i]);
        // The strict comparison keeps the leftmost shift on a tie.
        if (difference < best.second) best = {static_cast<int>(shift), difference};
    }
    return best;
}

// Gives the size of the list when no column is lit.
int FirstLit(const std::vector<int>& columns)
{
    const auto found = std::find_if(columns.begin(), columns.end(), [](int lit) { return lit > 0; });
    return static_cast<int>(found - columns.begin());
}

// Searches from the right and turns the reverse position into a forward index: for {0, 3, 5, 0}
// the distance to rend is 3, so the result is 2. With nothing lit it is -1.
int LastLit(const std::vector<int>& columns)
{
    const auto found = std::find_if(columns.rbegin(), columns.rend(), [](int lit) { return lit > 0; });
    return static_cast<int>(columns.rend() - found) - 1;
}

class RightToLeftLabel : public testing::Test {
protected:
    RightToLeftLabel()
    {
        E2e::RegisterProgramTypes();
        Engine::TestEngineOptions options;
        options.dataFolder = data.Path();
        engine.emplace(options);
        E2e::InstallProgramHooks();  // the shipped configuration starts the framework by itself
    }

    ~RightToLeftLabel() override
    {
        // This body runs before the members are destroyed, so the controller goes first and
        // rendering is switched off while the engine still exists.
        controller.reset();
        FrameRenderer::Disable();
    }

    bool StartFramework()
    {
        return engine->RunUntilWorkers([] { return Core::IsInitialized(); });
    }

    Engine::Text& AddLabel()
    {
        Engine::GameObject& canvasObject = engine->CreateObject("Canvas");
        canvasObject.AddComponent<Engine::Canvas>();
        Engine::GameObject& labelObject = canvasObject.CreateChild("Label");
        auto& rect = labelObject.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(Engine::Vector2(300, 60));  // pixels x 10..310, y 10..70
        Engine::Text& text = labelObject.AddComponent<Engine::Text>();
        text.fontSize = kFontSize;
        text.color = Engine::Color::white;
        text.supportRichText = false;
        text.horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
        return text;
    }

    // Bypasses the controller, so the string is drawn in exactly the order given. Index 0 of the
    // result is pixel column 10.
    std::vector<int> DrawnColumns(Engine::Text& text, const std::string& shown)
    {
        text.text = shown;
        engine->Step();
        return InkColumns(10, 310, 10, 70);
    }

    // Declared before the engine so that the folder is created first and removed after the engine
    // has gone.
    Engine::TempDir data;
    std::optional<Engine::TestEngine> engine;
    std::unique_ptr<Halvern::Localization::internal::LocalizedLabelController> controller =
        std::make_unique<Halvern::Localization::internal::LocalizedLabelController>();
};

TEST_F(RightToLeftLabel, HebrewIsDrawnInVisualOrderWithTheFirstLetterAtTheRightEnd)
{
    ASSERT_TRUE(StartFramework()) << engine->Log().Dump();
    ASSERT_TRUE(FrameRenderer::EnableOffscreen(kWidth, kHeight));
    Engine::Text& text = AddLabel();
    TextLabel host(text);
    controller->Initialize(&host);

    // "shalom": shin, lamed, vav, final mem. Shin, the first letter, is the widest and must end up on the right.
    const std::string logical = Engine::Utf::Utf32ToUtf8(U"\u05E9\u05DC\u05D5\u05DD");
    controller->SetNonLocalizedText(logical.c_str());
    // The four letters come out reversed, followed by the right-to-left mark U+200F.
    ASSERT_EQ(text.text, Engine::Utf::Utf32ToUtf8(U"\u05DD\u05D5\u05DC\u05E9\u200F")) << engine->Log().Dump();
    engine->Step();
    const std::vector<int> line = InkColumns(10, 310, 10, 70);
    ASSERT_TRUE(FrameRenderer::Screenshot(data.Path() / "rtl_label.png"));
    // Copied now because the reference drawings below overwrite the widget's text.
    const std::string shown = text.text;

    // The letters drawn one by one, as references.
    const std::vector<int> shin = DrawnColumns(text, Engine::Utf::Utf32ToUtf8(U"\u05E9"));
    const std::vector<int> mem = DrawnColumns(text, Engine::Utf::Utf32ToUtf8(U"\u05DD"));
    const std::vector<int> shinGlyph(shin.begin() + FirstLit(shin), shin.begin() + LastLit(shin) + 1);
    const std::vector<int> memGlyph(mem.begin() + FirstLit(mem), mem.begin() + LastLit(mem) + 1);
    // A very narrow profile could match almost anywhere and prove nothing.
    ASSERT_GT(shinGlyph.size(), 5u);

    const int lineStart = FirstLit(line);
    const int lineEnd = LastLit(line);
    const auto [shinAt, shinOff] = BestMatch(line, shinGlyph);
    const auto [memAt, memOff] = BestMatch(line, memGlyph);
    int shinInk = 0;
    for (const int lit : shinGlyph)
        shinInk += lit;
    // Shin is found where the line ends (within a pixel of hinting), and final mem where it starts.
    EXPECT_LE(shinOff, shinInk / 10) << "shin not found in the line";
    // A shift plus the width is one past the glyph, hence the - 1: shift 150 and width 20 end at
    // column 169.
    EXPECT_NEAR(shinAt + static_cast<int>(shinGlyph.size()) - 1, lineEnd, 1);
    EXPECT_NEAR(memAt, lineStart, 1);
    EXPECT_LT(memAt, shinAt);
    // Drawn in logical order, shin would stand at the left instead.
    const std::vector<int> naive = DrawnColumns(text, logical);
    // Shows that the renderer does not reorder letters itself, so the order seen above comes from
    // the controller.
    EXPECT_NEAR(BestMatch(naive, shinGlyph).first, FirstLit(naive), 1);
    EXPECT_EQ(shown, Engine::Utf::Utf32ToUtf8(U"\u05DD\u05D5\u05DC\u05E9\u200F"));
}

}  // namespace
