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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Device::Android {

namespace {

// Above every screen of the game: the popup is modal.
constexpr int kPanelSortingOrder = 32000;
constexpr float kWindowWidth = 640.0f;
constexpr float kWindowHeight = 440.0f;

// Takes the Android back key (Escape) as a cancel while the panel is up.
class BackKeyCancel final : public Engine::Behaviour {
public:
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
    for (char c : url.substr(0, colon))
        scheme.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    return scheme == "http" || scheme == "https";
}

Engine::RectTransform& Place(Engine::GameObject& object, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
                             Engine::Vector2 position, Engine::Vector2 size)
{
    Engine::RectTransform& rect = Engine::RectTransform::Require(object);
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Engine::Text& AddText(Engine::GameObject& parent, std::string name, std::string text, int fontSize,
                      Engine::Vector2 position, Engine::Vector2 size)
{
    Engine::GameObject& object = parent.CreateChild(std::move(name));
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    Engine::Text& label = object.AddComponent<Engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = Engine::TextAnchor::MiddleCenter;
    label.color = Engine::Color{0.1f, 0.1f, 0.1f, 1.0f};
    label.raycastTarget = false;
    return label;
}

Engine::Button& AddButton(Engine::GameObject& parent, std::string name, std::string label, Engine::Vector2 position,
                          Engine::Vector2 size)
{
    Engine::GameObject& object = parent.CreateChild(std::move(name));
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    Engine::Image& background = object.AddComponent<Engine::Image>();
    background.color = Engine::Color{0.85f, 0.88f, 0.95f, 1.0f};
    Engine::Button& button = object.AddComponent<Engine::Button>();
    Engine::Text& text = AddText(object, "Label", std::move(label), 18, {0.0f, 0.0f}, size);
    Place(text.gameObject(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    return button;
}

}  // namespace

DesktopPrivacyPopup::DesktopPrivacyPopup(HeadlessAnswer headlessAnswer) : headlessAnswer(headlessAnswer) {}

DesktopPrivacyPopup::~DesktopPrivacyPopup()
{
    if (Engine::GameObject* object = panel.Get(); object != nullptr && Engine::IsRunning()) Engine::Destroy(*object);
}

void DesktopPrivacyPopup::SetTextLayout(TextLayout layout)
{
    textLayout = std::move(layout);
}

void DesktopPrivacyPopup::ConfigureTosAndPrivacyPolicyPopup(bool pause)
{
    pauseAppWhenDisplayingPopup = pause;
}

void DesktopPrivacyPopup::ShowTosAndPrivacyPolicyPopup(const std::string& title, const std::string& description,
                                                       const std::string& termsButtonLabel,
                                                       const std::string& privacyPolicyButtonLabel,
                                                       const std::string& acceptButtonLabel,
                                                       const std::string& termsUrl, const std::string& privacyPolicyUrl,
                                                       const std::string& cancelMessage)
{
    if (showing) {
        Engine::Debug::LogWarning("PrivacyPopup: a popup is already displayed; the new one is ignored.");
        return;
    }
    showing = true;
    displayedCancelMessage.clear();
    texts = Texts{title,    description,      termsButtonLabel, privacyPolicyButtonLabel, acceptButtonLabel,
                  termsUrl, privacyPolicyUrl, cancelMessage};

    std::weak_ptr<DesktopPrivacyPopup> self = weak_from_this();
    if (pauseAppWhenDisplayingPopup) {
        // The activity change reaches the game in a later frame, never inside the call that opened the popup.
        Engine::Post([self] {
            auto popup = self.lock();
            if (!popup || !popup->showing || popup->paused) return;
            popup->paused = true;
            Engine::SendApplicationPause(true);
        });
    }
    if (Engine::FrameRenderer::windowOpen()) {
        BuildPanel();
    } else {
        Engine::Post([self] {
            if (auto popup = self.lock()) popup->AnswerHeadless();
        });
    }
}

void DesktopPrivacyPopup::AnswerHeadless()
{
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
    showing = false;
    displayedCancelMessage.clear();
    if (Engine::GameObject* object = panel.Get()) Engine::Destroy(*object);
    panel = nullptr;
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
    displayedCancelMessage = texts.cancelMessage;
    Engine::Debug::Log("PrivacyPopup: " + texts.cancelMessage);
    if (Engine::GameObject* object = panel.Get()) {
        for (Engine::Text* text : object->GetComponentsInChildren<Engine::Text>(true)) {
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
    if (textLayout) return textLayout(logicalText);
    return defaultTextLayout ? defaultTextLayout(logicalText) : logicalText;
}

void DesktopPrivacyPopup::BuildPanel()
{
    Engine::GameObject& root = Engine::CreateObject("PrivacyPopup");
    Engine::DontDestroyOnLoad(root);
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = kPanelSortingOrder;
    root.AddComponent<BackKeyCancel>().popup = weak_from_this();

    // A dimmed backdrop that takes every pointer press, so nothing behind the popup reacts.
    Engine::GameObject& backdrop = root.CreateChild("Backdrop");
    Place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    backdrop.AddComponent<Engine::Image>().color = Engine::Color{0.0f, 0.0f, 0.0f, 0.6f};

    Engine::GameObject& window = root.CreateChild("Window");
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {kWindowWidth, kWindowHeight});
    window.AddComponent<Engine::Image>().color = Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};

    AddText(window, "Title", DisplayText(texts.title), 26, {0.0f, 170.0f}, {kWindowWidth - 40.0f, 50.0f});
    AddText(window, "Description", DisplayText(texts.description), 18, {0.0f, 80.0f}, {kWindowWidth - 60.0f, 120.0f});
    AddText(window, "CancelMessage", "", 16, {0.0f, 5.0f}, {kWindowWidth - 60.0f, 30.0f}).color =
        Engine::Color{0.75f, 0.1f, 0.1f, 1.0f};

    std::weak_ptr<DesktopPrivacyPopup> self = weak_from_this();
    AddButton(window, "TermsButton", DisplayText(texts.termsButtonLabel), {-150.0f, -70.0f}, {260.0f, 50.0f})
        .onClick.AddListener([self] {
            if (auto popup = self.lock()) popup->OpenTerms();
        });
    AddButton(window, "PrivacyPolicyButton", DisplayText(texts.privacyPolicyButtonLabel), {150.0f, -70.0f},
              {260.0f, 50.0f})
        .onClick.AddListener([self] {
            if (auto popup = self.lock()) popup->OpenPrivacyPolicy();
        });
    AddButton(window, "AcceptButton", DisplayText(texts.acceptButtonLabel), {0.0f, -160.0f}, {360.0f, 60.0f})
        .onClick.AddListener([self] {
            if (auto popup = self.lock()) popup->Accept();
        });
    panel = root;
}

}  // namespace Device::Android
