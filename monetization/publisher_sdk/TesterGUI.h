#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/world/ScreenOrientation.h"

namespace Lx {

// The tester overlay
// ==================
//
// A hidden panel of test buttons for the publisher's testers. The facade creates it (the child "TesterGUI") only
// when "TESTER_GUI_ON" is exactly "TRUE" at the first successful remote-configuration load after the SDK start.
// Even then it stays hidden until one continuous drag passes through the screen's corners in the order of
// `sequence` ("UR;DL;UL;DR;UR" by default): the corners are the outer `cornerSize` of the width and height, and
// passing through the middle between corners does not break the gesture. Tracing it again hides the panel.
//
// The drag is the first touch; the desktop reports the mouse's left button as that touch. The corners traced are
// kept in a sliding window as long as the sequence, so stray corners before the gesture do not spoil it. From the
// first opening on, every facade ad event is written to the engine console ("TestLxSDK :: VideoSuccessEvent", ...).
//
// The panel is drawn every frame through the immediate-mode GUI (`Engine::ImmediateGui`): a background over the
// whole screen and the buttons below, top to bottom, each `kButtonHeightRatio` of the screen's height tall.

/// The hidden tester panel (see the top of this file). Main thread.
class TesterGUI final : public Engine::Behaviour {
public:
    /// The name of its object, a child of the facade's.
    static constexpr const char* kObjectName = "TesterGUI";
    /// The corner codes of a sequence (after "U" and "D" were read as "T" and "B").
    static constexpr const char* kTopLeft = "TL";
    static constexpr const char* kTopRight = "TR";
    static constexpr const char* kBottomLeft = "BL";
    static constexpr const char* kBottomRight = "BR";
    /// The height of a button as a share of the screen's height.
    static constexpr float kButtonHeightRatio = 0.075f;
    /// The panel's background colour, and the opacity it is drawn with.
    static constexpr Engine::Color kBackgroundColor{0.0f, 0.5f, 0.5f, 0.8f};
    static constexpr float kBackgroundOpacity = 0.9f;
    /// The placement of the panel's video and interstitial buttons.
    static constexpr const char* kPlacement = "DefaultRewardedVideo";
    /// The buttons, top to bottom.
    static constexpr const char* kButtons[] = {"Show Video",
                                               "Show Interstitial",
                                               "Show Banner",
                                               "Hide Banner",
                                               "Exit Tester Mode",
                                               "Firebase Log Event",
                                               "Firebase Fetch RemoteConfig",
                                               "CRASH TEST",
                                               "IronSource integration test"};

    /// A corner of the screen, or none.
    enum class ScreenCorner { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3, None = 4 };

    bool enableGui = true;                    ///< Off: no tracking and no panel.
    std::string sequence = "UR;DL;UL;DR;UR";  ///< The unlock sequence, read at `Start`.
    float cornerSize = 0.2f;                  ///< The share of the width and height that counts as a corner.

    /// Return the overlay of this run, or null.
    [[nodiscard]] static TesterGUI* Instance() { return instance.Get(); }

    /// Return whether the panel is hidden.
    [[nodiscard]] bool Hidden() const { return hidden; }
    /// Return the parsed unlock sequence; empty when the text was refused (the panel then never opens).
    [[nodiscard]] const std::vector<std::string>& SequenceArray() const { return sequenceArray; }
    /// Return the corners traced so far, oldest first.
    [[nodiscard]] const std::vector<std::string>& InputSequence() const { return inputSequence; }
    /// Return the corner of `point` (screen pixels, origin bottom left) by the limits computed last.
    [[nodiscard]] ScreenCorner CornerOf(Engine::Vector2 point) const;
    /// Return the code of `corner` ("TL", ...); "" for none.
    [[nodiscard]] static const char* CodeOf(ScreenCorner corner);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;  // a disabled overlay is hidden

private:
    static inline Engine::InstanceSlot<TesterGUI> instance;

    void ParseSequence();
    void ComputeLimits();
    void ResetTracking();
    void Track(Engine::Vector2 position);
    void CheckSequence();
    void Toggle();
    void BindEventLogging();
    void DrawPanel();
    void Press(const std::string& label);
    static Engine::Routine RecomputeLater(Engine::Ref<TesterGUI> self);

    Engine::Vector2 vTopLeft;
    Engine::Vector2 vBottomLeft;
    Engine::Vector2 vTopRight;
    Engine::Vector2 vBottomRight;
    ScreenCorner lastCorner = ScreenCorner::None;
    Engine::Rect backgroundRect;
    bool hidden = true;
    Engine::ScreenOrientation orientation = Engine::ScreenOrientation::Portrait;
    std::vector<std::string> sequenceArray;
    std::vector<std::string> inputSequence;
    bool initialized = false;  // event logging bound
};

}  // namespace Lx
