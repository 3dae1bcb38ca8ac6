#pragma once

#include <functional>
#include <memory>
#include <string>

#include "device/android/IPrivacyPopup.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Device::Android {

/// The desktop stand-in of the publisher's privacy popup.
///
/// With a window open it shows a modal panel of the engine's UI (title, text, a terms and a privacy-policy button
/// that open their addresses, an accept button; Escape, the Android back key, cancels). Headless nothing is drawn
/// and the popup answers by itself one frame after it opened, as its `HeadlessAnswer` says. Accepting closes it and
/// reports the close once (`PrivacyPopup::kClosedMessage` to `PrivacyPopup::kReceiverName`, delivered in the next
/// frame); cancelling shows the cancel message and keeps the popup open. With the pause setting on, the popup
/// raises the engine's application pause (true) in the frame after it opened and (false) as it closes, as the
/// device's activity change does.
///
/// Texts come in logical order; `SetTextLayout` installs the right-to-left reordering that lays them out for
/// display. Main thread.
class DesktopPrivacyPopup final : public IPrivacyPopup, public std::enable_shared_from_this<DesktopPrivacyPopup> {
public:
    /// What a headless popup does by itself.
    enum class HeadlessAnswer {
        Accept,  ///< The user accepts: the popup closes.
        Cancel,  ///< The user cancels: the cancel message shows and the popup stays open.
    };
    /// Turns a logical-order text into the order it is displayed in.
    using TextLayout = std::function<std::string(const std::string& logicalText)>;

    /// Make a popup that answers `headlessAnswer` when no window is open.
    explicit DesktopPrivacyPopup(HeadlessAnswer headlessAnswer = HeadlessAnswer::Accept);
    DesktopPrivacyPopup(const DesktopPrivacyPopup&) = delete;
    DesktopPrivacyPopup& operator=(const DesktopPrivacyPopup&) = delete;
    ~DesktopPrivacyPopup() override;

    /// Set the reordering of right-to-left texts for display of this popup; null falls back to the default layout.
    void SetTextLayout(TextLayout layout);
    /// Set the reordering every popup without its own layout uses: the program installs the localization's
    /// right-to-left reordering here. Null (the start) passes texts through unchanged. Main thread.
    static void SetDefaultTextLayout(TextLayout layout);
    /// Return `logicalText` in the order the popup displays it, through its layout or the default one.
    [[nodiscard]] std::string DisplayText(const std::string& logicalText) const;

    void ConfigureTosAndPrivacyPolicyPopup(bool pauseAppWhenDisplayingPopup) override;
    void ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                      const std::string& termsButtonLabel, const std::string& privacyPolicyButtonLabel,
                                      const std::string& acceptButtonLabel, const std::string& termsUrl,
                                      const std::string& privacyPolicyUrl, const std::string& cancelMessage) override;

    /// The user accepts: close the popup and report the close. Nothing when no popup is displayed.
    void Accept();
    /// The user cancels: show the cancel message; the popup stays open. Nothing when no popup is displayed.
    void Cancel();
    /// The user presses the terms button: open the terms address (`OpenURL`).
    void OpenTerms() const;
    /// The user presses the privacy-policy button: open the privacy-policy address (`OpenURL`).
    void OpenPrivacyPolicy() const;

    /// Return whether a popup is displayed.
    [[nodiscard]] bool IsShowing() const { return showing; }
    /// Return the cancel message on display, or "" while none is (cleared by each new popup).
    [[nodiscard]] const std::string& DisplayedCancelMessage() const { return displayedCancelMessage; }
    /// Return the panel object while a window shows the popup, or null.
    [[nodiscard]] Engine::GameObject* Panel() const { return panel.Get(); }

    /// Open `url` through `Engine::Application::OpenURL` when its scheme is http or https (any letter case) and
    /// return true; log a warning and return false for any other address, so a patched "javascript:", "file:" or
    /// "intent:" address is never opened.
    static bool OpenURL(const std::string& url);

private:
    struct Texts {
        std::string title, description, termsButtonLabel, privacyPolicyButtonLabel, acceptButtonLabel, termsUrl,
            privacyPolicyUrl, cancelMessage;
    };

    void BuildPanel();
    void AnswerHeadless();

    HeadlessAnswer headlessAnswer;
    TextLayout textLayout;
    static inline TextLayout defaultTextLayout;
    bool pauseAppWhenDisplayingPopup = true;
    bool showing = false;
    bool paused = false;  // this popup raised the application pause and has not released it yet
    Texts texts;
    std::string displayedCancelMessage;
    Engine::Ref<Engine::GameObject> panel;
};

}  // namespace Device::Android
