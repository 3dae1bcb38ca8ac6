/*
 * Shows a consent popup, either as a UI panel or, without a window, as an answer posted for later.
 * A Show call stores the texts, marks the popup as showing and then takes one of these two paths;
 * both end in the same Accept and Cancel. Only Accept ends the showing state, releases the pause
 * and sends the closed message, while Cancel leaves the popup up with its message. Posted
 * callbacks and button handlers hold weak references, so the popup has to be owned by a shared_ptr
 * for them to reach it.
 */
#include "device/android/DesktopPrivacyPopup.h"

#include <string_view>
#include <utility>

#include "device/android/PrivacyPopup.h"
#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/MessageDelivery.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace Device::Android {

namespace {

namespace UiKit = Engine::UiKit;
using Engine::UiKit::Anchor;

// Above every screen of the game: the popup is modal.
constexpr int kPanelSortingOrder = 32000;
constexpr float kWindowWidth = 640.0f;
constexpr float kWindowHeight = 440.0f;

// Takes the Android back key (Escape) as a cancel while the panel is up.
class BackKeyCancel final : public Engine::Behaviour {
public:
    // Weak, because the panel and the popup have separate lifetimes; once the popup is gone the
    // key does nothing.
    std::weak_ptr<DesktopPrivacyPopup> popup;

protected:
    void Update() override
    {
        if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
        if (auto owner = popup.lock()) owner->Cancel();
    }
};

bool IsWebScheme(std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    // Folds only A to Z, so the result doesn't depend on the process locale.
    for (char c : url.substr(0, colon))
        scheme.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return scheme == "http" || scheme == "https";
}

}  // namespace

DesktopPrivacyPopup::DesktopPrivacyPopup(HeadlessAnswer headlessAnswer) : headlessAnswer(headlessAnswer) {}

DesktopPrivacyPopup::~DesktopPrivacyPopup()
{
    // The panel is a persistent engine object that wouldn't go away with this one. It is destroyed
    // only while the engine runs and the reference still finds it.
    if (Engine::GameObject* object = panel.Get(); object != nullptr && Engine::IsRunning()) Engine::Destroy(*object);
}

void DesktopPrivacyPopup::SetTextLayout(TextLayout layout)
{
    textLayout = std::move(layout);
}

void DesktopPrivacyPopup::ConfigureTosAndPrivacyPolicyPopup(bool pause)
{
    // Takes effect at the next Show; a pause already raised is released according to the paused
    // flag, not this setting.
    pauseAppWhenDisplayingPopup = pause;
}

void DesktopPrivacyPopup::ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                                       const std::string& termsButtonLabel,
                                                       const std::string& privacyPolicyButtonLabel,
                                                       const std::string& acceptButtonLabel,
                                                       const std::string& termsUrl, const std::string& privacyPolicyUrl,
                                                       const std::string& cancelMessage)
{
    // One popup at a time: a second request changes nothing, so the texts and addresses on display
    // stay those of the first.
    if (showing) {
        Engine::Debug::LogWarning("PrivacyPopup: a popup is already displayed; the new one is ignored.");
        return;
    }
    showing = true;
    displayedCancelMessage.clear();
    texts = Texts{title,    description,      termsButtonLabel, privacyPolicyButtonLabel, acceptButtonLabel,
                  termsUrl, privacyPolicyUrl, cancelMessage};

    // The posted callbacks may run after this popup has been destroyed, so they hold a weak
    // reference and do nothing when it can't be locked.
    std::weak_ptr<DesktopPrivacyPopup> self = weak_from_this();
    if (pauseAppWhenDisplayingPopup) {
        // The activity change reaches the game in a later frame, never inside the call that opened the popup.
        Engine::Post([self] {
            auto popup = self.lock();
            // The state may have changed since posting. If the popup was accepted in the meantime,
            // no pause is raised that nobody would release; if an earlier callback already raised
            // it, it isn't raised twice.
            if (!popup || !popup->showing || popup->paused) return;
            popup->paused = true;
            Engine::SendApplicationPause(true);
        });
    }
    if (Engine::FrameRenderer::windowOpen()) {
        BuildPanel();
    } else {
        // The answer is posted rather than given here, so the caller gets control back before the
        // close is reported, as it does with a real panel.
        Engine::Post([self] {
            if (auto popup = self.lock()) popup->AnswerHeadless();
        });
    }
}

void DesktopPrivacyPopup::AnswerHeadless()
{
    // Accept may have been called from code before this callback ran; then there is nothing left
    // to answer.
    if (!showing) return;
    if (headlessAnswer == HeadlessAnswer::Accept) {
        Accept();
    } else {
        Cancel();
    }
}

void DesktopPrivacyPopup::Accept()
{
    if (!showing) return;
    // Cleared before anything else happens, so a second Accept returns at the guard above and the
    // close is reported once for each popup shown. It also stops a pause callback that is still
    // waiting.
    showing = false;
    displayedCancelMessage.clear();
    if (Engine::GameObject* object = panel.Get()) Engine::Destroy(*object);
    panel = nullptr;
    // Only a pause this popup really raised is released. With an Accept before the posted callback
    // ran, paused is still false and no unmatched release is sent.
    if (paused) {
        paused = false;
        Engine::SendApplicationPause(false);
    }
    Engine::SendMessageToObject(std::string(PrivacyPopup::kReceiverName), std::string(PrivacyPopup::kClosedMessage),
                                "");
}

void DesktopPrivacyPopup::Cancel()
{
    if (!showing) return;
    // Kept separately from the panel, so DisplayedCancelMessage also works without a window.
    displayedCancelMessage = texts.cancelMessage;
    Engine::Debug::Log("PrivacyPopup: " + texts.cancelMessage);
    if (Engine::GameObject* object = panel.Get()) {
        for (Engine::Text* text : object->GetComponentsInChildren<Engine::Text>(true)) {
            // The label is found by the object name BuildPanel gives it; renaming it in one place
            // only would leave the message undisplayed.
            if (text->gameObject().name == "CancelMessage") text->text = DisplayText(texts.cancelMessage);
        }
    }
}

void DesktopPrivacyPopup::OpenTerms() const
{
    OpenURL(texts.termsUrl);
}

void DesktopPrivacyPopup::OpenPrivacyPolicy() const
{
    OpenURL(texts.privacyPolicyUrl);
}

bool DesktopPrivacyPopup::OpenURL(const std::string& url)
{
    // The addresses come in as plain strings from the caller, so the scheme is checked here, on
    // the one path both buttons use.
    if (!IsWebScheme(url)) {
        Engine::Debug::LogWarning("PrivacyPopup: not a web address, not opened: " + url);
        return false;
    }
    Engine::Application::OpenURL(url);
    return true;
}

void DesktopPrivacyPopup::SetDefaultTextLayout(TextLayout layout)
{
    defaultTextLayout = std::move(layout);
}

std::string DesktopPrivacyPopup::DisplayText(const std::string& logicalText) const
{
    // The popup's own layout wins over the shared default, and with neither set the text passes
    // through unchanged.
    if (textLayout) return textLayout(logicalText);
    return defaultTextLayout ? defaultTextLayout(logicalText) : logicalText;
}

void DesktopPrivacyPopup::BuildPanel()
{
    // Persistent, with a raycaster and an event system, so its buttons take clicks across scene loads.
    Engine::Canvas& canvas = UiKit::CreateOverlayCanvas("PrivacyPopup", kPanelSortingOrder, true);
    Engine::GameObject& root = canvas.gameObject();
    // The key handler sits on the panel's root, so it exists only as long as the panel does.
    root.AddComponent<BackKeyCancel>().popup = weak_from_this();

    // A dimmed backdrop that takes every pointer press, so nothing behind the popup reacts.
    UiKit::Stretch(UiKit::AddImage(root, "Backdrop", Engine::Color{0.0f, 0.0f, 0.0f, 0.6f}));
    Engine::GameObject& window =
        UiKit::Place(UiKit::AddImage(root, "Window"), Anchor::MiddleCenter, {kWindowWidth, kWindowHeight}).gameObject();

    UiKit::Place(UiKit::AddLabel(window, "Title", DisplayText(texts.title), 26), Anchor::MiddleCenter,
                 {kWindowWidth - 40.0f, 50.0f}, {0.0f, 170.0f});
    UiKit::Place(UiKit::AddLabel(window, "Description", DisplayText(texts.description)), Anchor::MiddleCenter,
                 {kWindowWidth - 60.0f, 120.0f}, {0.0f, 80.0f});
    // Starts empty and keeps its place in the window; Cancel fills it in later.
    UiKit::Place(UiKit::AddLabel(window, "CancelMessage", "", 16), Anchor::MiddleCenter, {kWindowWidth - 60.0f, 30.0f},
                 {0.0f, 5.0f})
        .color = Engine::Color{0.75f, 0.1f, 0.1f, 1.0f};

    // The handlers capture this weak reference instead of the popup itself, so the panel doesn't
    // keep its owner alive.
    std::weak_ptr<DesktopPrivacyPopup> self = weak_from_this();
    UiKit::Place(UiKit::AddButton(window, "TermsButton", DisplayText(texts.termsButtonLabel)), Anchor::MiddleCenter,
                 {260.0f, 50.0f}, {-150.0f, -70.0f})
        .onClick.AddListener([self] {
            if (auto popup = self.lock()) popup->OpenTerms();
        });
    UiKit::Place(UiKit::AddButton(window, "PrivacyPolicyButton", DisplayText(texts.privacyPolicyButtonLabel)),
                 Anchor::MiddleCenter, {260.0f, 50.0f}, {150.0f, -70.0f})
        .onClick.AddListener([self] {
            if (auto popup = self.lock()) popup->OpenPrivacyPolicy();
        });
    UiKit::Place(UiKit::AddButton(window, "AcceptButton", DisplayText(texts.acceptButtonLabel)), Anchor::MiddleCenter,
                 {360.0f, 60.0f}, {0.0f, -160.0f})
        .onClick.AddListener([self] {
            if (auto popup = self.lock()) popup->Accept();
        });
    // Refers to the canvas root, so destroying it in Accept or the destructor takes the backdrop,
    // window and buttons along.
    panel = root;
}

}  // namespace Device::Android
