/*
 * Runs a hidden button panel that opens and closes when a drag crosses the screen corners in a set
 * order. `Start` turns the configured text into corner codes and the screen size into pixel
 * limits. `Update` feeds the first touch to `Track`, which records changes of corner, and
 * `CheckSequence` compares them with the codes and flips `hidden`. While the panel is open,
 * `Update` also draws it anew and a pressed label goes to `Press`. Tracking and drawing share the
 * limits, so a turned screen has them recomputed.
 */
#include "monetization/publisher_sdk/TesterGUI.h"

#include <algorithm>
#include <cstddef>
#include <regex>
#include <utility>

#include "device/MediationSdk.h"
#include "device/android/TestCrash.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/runtime/TextCase.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/world/Screen.h"
#include "framework/core/firebase/IFirebaseRemoteConfigService.h"
#include "framework/core/firebase/IFirebaseService.h"
#include "monetization/publisher_sdk/IFrameworkAccess.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace Lx {

namespace {

constexpr const char* kEmptySequence = "Sequence is empty! You must enter a sequence!";
constexpr const char* kInvalidSequence = "Sequence is invalid. Not possible to unlock screen with this sequence.";
constexpr const char* kTestCrashMessage = "This is a test crash, ignore.";
// The share of the screen's width the buttons take, centred.
constexpr float kButtonWidthRatio = 0.8f;

// The search resumes behind the inserted text, so a replacement is not scanned again. `from` must
// not be empty, or the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

const char* TesterGUI::CodeOf(ScreenCorner corner)
{
    switch (corner) {
        case ScreenCorner::TopLeft:
            return kTopLeft;
        case ScreenCorner::BottomLeft:
            return kBottomLeft;
        case ScreenCorner::TopRight:
            return kTopRight;
        case ScreenCorner::BottomRight:
            return kBottomRight;
        case ScreenCorner::None:
            break;
    }
    return "";
}

void TesterGUI::Awake()
{
    // The first overlay keeps the slot: a later one destroys its own object and returns before it
    // can replace the instance.
    if (TesterGUI* other = instance.Get(); other != nullptr && other != this) {
        Engine::Destroy(gameObject());
        return;
    }
    instance = *this;
    orientation = Engine::Screen::orientation();
    // A child lives as long as its root; only a root object needs keeping across loads.
    if (transform().parent() == nullptr) Engine::DontDestroyOnLoad(gameObject());
}

void TesterGUI::Start()
{
    ParseSequence();
    ComputeLimits();
}

void TesterGUI::ParseSequence()
{
    sequenceArray.clear();
    std::string text = sequence;
    // The closing semicolon lets the pattern below treat the last code like the others: "ur;dl"
    // becomes "ur;dl;", then "UR;DL;" and, with the aliases replaced, "TR;BL;".
    if (text.empty() || text.back() != ';') text += ';';
    text = Engine::TextCase::ToUpperInvariant(text);
    for (const auto& [from, to] :
         {std::pair{"UL", "TL"}, std::pair{"DL", "BL"}, std::pair{"DR", "BR"}, std::pair{"UR", "TR"}})
        ReplaceAll(text, from, to);

    static const std::regex kCorners("(TL;|TR;|BL;|BR;)+");
    std::smatch match;
    if (!std::regex_search(text, match, kCorners)) {
        Engine::Debug::LogError(kEmptySequence);
        return;
    }
    // The search also finds a run inside other text, so the match must span the whole: "TR;XX;"
    // matches 3 of 6 characters and is refused.
    if (match.position(0) != 0 || static_cast<std::size_t>(match.length(0)) != text.size()) {
        Engine::Debug::LogError(kInvalidSequence);
        return;
    }
    // With the last semicolon left in, the split would add an empty code at the end, which no drag
    // could match.
    text.pop_back();
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        sequenceArray.push_back(text.substr(start, end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// With a `cornerSize` of 0.2, a 1000 by 2000 screen puts the inner edges at about 200 and 800
// across and 400 and 1600 up.
void TesterGUI::ComputeLimits()
{
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    const float near = cornerSize;
    const float far = 1.0f - cornerSize;
    vTopLeft = {near * width, far * height};
    vBottomLeft = {near * width, near * height};
    vTopRight = {far * width, far * height};
    vBottomRight = {far * width, near * height};
    backgroundRect = Engine::Rect(0.0f, 0.0f, width, height);
}

// Edges count as inside. A `cornerSize` above 0.5 makes the areas overlap, and the first test that
// fits wins.
TesterGUI::ScreenCorner TesterGUI::CornerOf(Engine::Vector2 point) const
{
    if (point.x <= vTopLeft.x && point.y >= vTopLeft.y) return ScreenCorner::TopLeft;
    if (point.x <= vBottomLeft.x && point.y <= vBottomLeft.y) return ScreenCorner::BottomLeft;
    if (point.x >= vTopRight.x && point.y >= vTopRight.y) return ScreenCorner::TopRight;
    if (point.x >= vBottomRight.x && point.y <= vBottomRight.y) return ScreenCorner::BottomRight;
    return ScreenCorner::None;
}

void TesterGUI::Update()
{
    if (!enableGui) return;
    if (Engine::Screen::orientation() != orientation) {
        orientation = Engine::Screen::orientation();
        StartRoutine(RecomputeLater(*this));  // the screen reports its new size a little later
    }
    if (Engine::Input::touchCount() > 0) {
        const Engine::Touch touch = Engine::Input::GetTouch(0);
        // A new touch starts the gesture over, so it cannot be pieced together from several drags.
        // The touch's first position is not recorded; tracking starts with its first move.
        if (touch.phase == Engine::TouchPhase::Began) {
            ResetTracking();
        } else if (touch.phase == Engine::TouchPhase::Moved) {
            Track(touch.position);
        }
    }
    if (!hidden) DrawPanel();
}

// Holds a `Ref` and asks it again after the wait, because the overlay may be destroyed during
// those two frames.
Engine::Routine TesterGUI::RecomputeLater(Engine::Ref<TesterGUI> self)
{
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    if (TesterGUI* overlay = self.Get()) overlay->ComputeLimits();
}

void TesterGUI::ResetTracking()
{
    inputSequence.clear();
    lastCorner = ScreenCorner::None;
}

void TesterGUI::Track(Engine::Vector2 position)
{
    const ScreenCorner corner = CornerOf(position);
    // Moves within one area count once. Leaving for the middle stores `None`, so returning to the
    // same corner records it again.
    if (corner == lastCorner) return;
    lastCorner = corner;
    if (corner != ScreenCorner::None) inputSequence.emplace_back(CodeOf(corner));
    CheckSequence();
}

void TesterGUI::CheckSequence()
{
    // A refused sequence is empty; without this return the input, cut to the same length, would
    // equal it and flip the panel.
    if (sequenceArray.empty()) return;
    // A sliding window: the corners before the gesture fall out as it goes on.
    if (inputSequence.size() > sequenceArray.size())
        inputSequence.erase(
            inputSequence.begin(),
            inputSequence.begin() + static_cast<std::ptrdiff_t>(inputSequence.size() - sequenceArray.size()));
    if (inputSequence != sequenceArray) return;
    // Clearing `lastCorner` too lets the corner that completed the default sequence count as the
    // first of the next round: dragging on from there through DL, UL, DR and UR closes the panel
    // again.
    ResetTracking();
    Toggle();
}

void TesterGUI::Toggle()
{
    hidden = !hidden;
    if (!hidden) BindEventLogging();
}

void TesterGUI::BindEventLogging()
{
    // Handlers stay connected while the panel is closed, so without this flag a second opening
    // would log each event twice.
    if (initialized) return;
    initialized = true;
    const std::pair<StaticEvent<>*, const char*> lines[] = {
        {&LxSDK::VideoSuccessEvent(), "TestLxSDK :: VideoSuccessEvent"},
        {&LxSDK::VideoFailEvent(), "TestLxSDK :: VideoFailEvent"},
        {&LxSDK::VideoCancelEvent(), "TestLxSDK :: VideoCancelEvent"},
        {&LxSDK::VideoDisplayEvent(), "TestLxSDK :: VideoDisplayEvent"},
        {&LxSDK::VideoClickEvent(), "TestLxSDK :: VideoClickEvent"},
        {&LxSDK::InterstitialCloseEvent(), "TestLxSDK :: InterstitialCloseEvent"},
        {&LxSDK::InterstitialDisplayEvent(), "TestLxSDK :: InterstitialDisplayEvent"},
        {&LxSDK::InterstitialClickEvent(), "TestLxSDK :: InterstitialClickEvent"},
        {&LxSDK::InterstitialFailEvent(), "TestLxSDK :: InterstitialFailEvent"},
        {&LxSDK::BannerDisplayEvent(), "TestLxSDK :: BannerDisplayEvent"},
        {&LxSDK::LoginInGCSuccessfullEvent(), "TestLxSDK :: LoginInGCSuccessfullEvent event"},
        {&LxSDK::LoginInGCFailEvent(), "TestLxSDK :: LoginInGCFailEvent event"},
    };
    // Binding to this object drops the handlers with it, so the tokens are not kept. Each lambda
    // copies the text's pointer, which stays valid because string literals outlive the local
    // array.
    for (const auto& [event, line] : lines)
        event->Connect(*this, [line = line] { Engine::Debug::Log(line); });
}

void TesterGUI::DrawPanel()
{
    Engine::Color background = kBackgroundColor;
    background.a *= kBackgroundOpacity;
    Engine::ImmediateGui::Box(backgroundRect, background);
    const float buttonHeight = kButtonHeightRatio * backgroundRect.height;
    const float buttonWidth = kButtonWidthRatio * backgroundRect.width;
    const float left = (backgroundRect.width - buttonWidth) / 2.0f;
    // On a screen 2000 high each button is 150 tall: the first spans 1850 to 2000 and the nine end
    // at 650.
    float top = backgroundRect.height;
    for (const char* label : kButtons) {
        top -= buttonHeight;
        if (Engine::ImmediateGui::Button(Engine::Rect(left, top, buttonWidth, buttonHeight), label)) Press(label);
        if (hidden) return;  // "Exit Tester Mode": the rest of the panel is gone this frame
    }
}

// The branches compare with the exact texts of `kButtons`: a label renamed in only one of the two
// places leaves its button without effect.
void TesterGUI::Press(const std::string& label)
{
    if (label == "Show Video") {
        LxSDK::ShowRewarded(kPlacement);
    } else if (label == "Show Interstitial") {
        LxSDK::ShowInterstitial(kPlacement);
    } else if (label == "Show Banner") {
        LxSDK::ShowBanner();
    } else if (label == "Hide Banner") {
        LxSDK::HideBanner();
    } else if (label == "Exit Tester Mode") {
        hidden = true;
    } else if (label == "Firebase Log Event") {
        const auto analytics = LxSDK::Framework().Analytics();
        if (analytics && analytics->IsInitialized())
            analytics->LogEvent("testEvent",
                                {{"keyA", 1.0}, {"keyB", std::string("val2")}, {"keyC", std::int64_t{15}}});
    } else if (label == "Firebase Fetch RemoteConfig") {
        if (const auto remote = LxSDK::Framework().RemoteConfig()) remote->FetchRemoteConfig();
    } else if (label == "CRASH TEST") {
        Device::Android::TestCrash::Get()->Crash(kTestCrashMessage);
    } else if (label == "IronSource integration test") {
        Device::MediationSdk::Get()->validateIntegration();
    }
}

void TesterGUI::OnDisable()
{
    hidden = true;
}

}  // namespace Lx
