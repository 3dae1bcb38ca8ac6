/*
 * Plays ads as placeholder panels and reports each step as a named event through the worker. Show
 * checks the files, puts up a banner or a full-screen panel, and posts "shown" with the outcome.
 * Later taps and closes look the ad up by its id and post "click" or "hidden". At most one banner
 * is held at a time, while full-screen panels are kept in a list and can stack. Button handlers
 * use weak references, so the object has to be owned by a shared_ptr for taps to arrive.
 */
#include "device/android/DesktopWebViewAds.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>

#include "device/internal/RewardCountdown.h"
#include "engine/Behaviour.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/json/JsonNode.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

namespace Device::Android {

namespace {

namespace UiKit = Engine::UiKit;
using Engine::UiKit::Anchor;

// Above the game's screens, below the privacy popup (32000), which stays modal over everything.
constexpr int kBannerSortingOrder = 30000;
// Each further open panel adds one to this, so panels lie above the banner and above those opened
// before them.
constexpr int kPanelSortingOrder = 31000;
constexpr float kBannerHeight = 50.0f;
// Where the creative would play: a dark screen with its name in light text.
constexpr Engine::Color kCreativeColor{0.18f, 0.22f, 0.32f, 1.0f};
constexpr Engine::Color kCreativeTextColor{0.92f, 0.94f, 0.98f, 1.0f};

// Counts the rewarded panel's time down on real time and shows it: the reward line and the close button's label.
class RewardCountdown final : public Engine::Behaviour {
public:
    double remainingSeconds = DesktopWebViewAds::kRewardSeconds;  ///< Real seconds until the reward.
    Engine::Ref<Engine::Text> line;
    Engine::Ref<Engine::Text> closeLabel;

    /// Return whether the panel stayed open long enough for the reward.
    [[nodiscard]] bool Earned() const { return remainingSeconds <= 0.0; }
    /// Write the countdown's state into the panel.
    void Show()
    {
        // Both references are looked up on every call, so a text that no longer exists is simply
        // skipped.
        if (Engine::Text* text = line.Get()) text->text = Device::internal::RewardCountdownLine(remainingSeconds);
        if (Engine::Text* text = closeLabel.Get())
            text->text = std::string(Earned() ? DesktopWebViewAds::kCloseLabel : DesktopWebViewAds::kSkipLabel);
    }

protected:
    void Update() override
    {
        // Once the reward is earned the texts are final, so they aren't written again each frame.
        if (Earned()) return;
        // Unscaled time keeps the countdown going while the game's time scale is zero. With 0.01 s
        // left, a frame of 0.02 s gives -0.01; Earned becomes true and the Show below switches the
        // button to the close label.
        remainingSeconds -= Engine::Time::unscaledDeltaTime();
        Show();
    }
};

// Add the placeholder's creative, `insets` in from `parent`'s edges, labelled `label`: a tap on it calls `onClick`.
void AddCreative(Engine::GameObject& parent, const Engine::RectOffset& insets, std::string label, int fontSize,
                 std::function<void()> onClick)
{
    // The whole creative area is one button, stretched over the parent less the insets; the name
    // label added below gets the same insets to lie over it.
    Engine::Button& body =
        UiKit::Stretch(UiKit::AddButton(parent, std::string(DesktopWebViewAds::kCreativeButtonName)), insets);
    body.onClick.AddListener(std::move(onClick));
    if (auto* image = body.gameObject().GetComponent<Engine::Image>()) image->color = kCreativeColor;
    UiKit::Stretch(UiKit::AddLabel(parent, "CreativeName", std::move(label), fontSize), insets).color =
        kCreativeTextColor;
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

bool IsFile(const std::string& path)
{
    // The error_code overload makes an unreadable path count as no file instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

DesktopWebViewAds::DesktopWebViewAds(std::chrono::milliseconds loadDelay) : loadDelay(loadDelay) {}

DesktopWebViewAds::~DesktopWebViewAds()
{
    // After the engine has stopped its objects must not be touched, so the banner and panels are
    // only removed while it runs. No events are posted from here.
    if (!Engine::IsRunning()) return;
    RemoveStrip();
    for (const OpenPanel& panel : panels) {
        if (Engine::GameObject* root = panel.root.Get()) Engine::Destroy(*root);
    }
}

void DesktopWebViewAds::SetAdEventListener(WebViewAdKind kind, std::shared_ptr<IWebViewAdEventListener> listener)
{
    worker.SetListener(kind, std::move(listener));
}

std::optional<std::string> DesktopWebViewAds::CheckFiles(const std::string& adId, const std::string& hostPath,
                                                         const std::string& displayContent)
{
    std::string creative;
    // Content that doesn't parse, isn't an object or holds no string under the key leaves the
    // creative empty, which is reported below as naming none.
    if (const auto content = Engine::ParseJson(displayContent); content && content->is_object()) {
        const auto found = content->find(std::string(kAssetPathKey));
        if (found != content->end() && found->is_string()) creative = found->get<std::string>();
    }
    std::string missing;
    // Only the first problem is logged, the host page before the creative. With a good host page
    // and content lacking the key, the log says that the display content names none.
    if (!IsFile(hostPath)) {
        missing = "the host page '" + hostPath + "'";
    } else if (creative.empty()) {
        missing = "the creative: the display content names none";
    } else if (!IsFile(creative)) {
        missing = "the creative '" + creative + "'";
    }
    if (missing.empty()) return creative;
    Engine::Debug::LogWarning("WebViewAds: cannot show " + adId + ", missing " + missing);
    return std::nullopt;
}

void DesktopWebViewAds::Show(WebViewAdKind kind, const std::string& adId, const std::string& hostPath,
                             const std::string& displayContent)
{
    const std::optional<std::string> creative = CheckFiles(adId, hostPath, displayContent);
    // Worked out before the banner changes below, as the same id decides both whether the old one
    // is replaced and whether a failed show unloads it.
    const bool reshown = kind == WebViewAdKind::Banner && banner && banner->adId == adId;
    if (kind == WebViewAdKind::Banner && banner && !reshown) {
        // The banner view takes the new page: the loaded one is replaced.
        worker.Post(kind, banner->adId, "override", "");
        // Comes after the post, because that reads the old id from the banner being removed. The
        // old banner goes even when the new one's files are missing.
        RemoveStrip();
    }
    if (creative && kind == WebViewAdKind::Banner) {
        ShowBanner(adId, *creative);
    } else if (creative) {
        OpenFullScreen(kind, adId, *creative);
    }
    // The outcome is posted for a failed check too, so the listener hears "false" instead of
    // waiting. The load delay applies to this event; the panel itself is already up.
    worker.Post(kind, adId, "shown", creative ? "true" : "false", loadDelay);
    if (reshown && !creative) UnloadBanner();  // the view lost its page: after the failed show's report
}

void DesktopWebViewAds::ShowBanner(const std::string& adId, const std::string& creativePath)
{
    // The loaded page is kept: the strip is switched back on and the new creative path is not
    // used.
    if (banner && banner->adId == adId) {  // the same banner shown again after a hide
        banner->visible = true;
        if (Engine::GameObject* strip = banner->strip.Get()) strip->SetActive(true);
        return;
    }
    Engine::Canvas& canvas = UiKit::CreateOverlayCanvas("WebViewBanner", kBannerSortingOrder, true);
    Engine::GameObject& root = canvas.gameObject();
    Engine::GameObject& strip = UiKit::Place(UiKit::AddImage(root, "Strip", Engine::Color{0.12f, 0.12f, 0.16f, 1.0f}),
                                             Anchor::BottomStretch, {0.0f, kBannerHeight})
                                    .gameObject();
    std::weak_ptr<DesktopWebViewAds> self = weak_from_this();
    // The handler carries no id: ClickBanner asks for the banner current at the time of the tap.
    AddCreative(strip, {.left = 4, .right = 4, .top = 4, .bottom = 4}, "Ad: " + FileName(creativePath), 16, [self] {
        if (auto ads = self.lock()) ads->ClickBanner();
    });
    // The stored reference is the canvas root, not the local strip, so hiding or destroying it
    // affects the whole banner.
    banner = LoadedBanner{adId, root, true};
}

void DesktopWebViewAds::OpenFullScreen(WebViewAdKind kind, const std::string& adId, const std::string& creativePath)
{
    // The first panel gets 31000, and one opened while it is still up gets 31001 and covers it.
    const int order = kPanelSortingOrder + static_cast<int>(panels.size());
    Engine::Canvas& canvas = UiKit::CreateOverlayCanvas(
        kind == WebViewAdKind::Rewarded ? "WebViewRewarded" : "WebViewInterstitial", order, true);
    Engine::GameObject& root = canvas.gameObject();
    std::weak_ptr<DesktopWebViewAds> self = weak_from_this();

    // The page covers the screen: a tap anywhere on it but the close button is the ad's click.
    UiKit::Stretch(UiKit::AddImage(root, "Backdrop", Engine::Color{0.05f, 0.05f, 0.08f, 1.0f}));
    // The id is captured by value, since the handler outlives this call and its parameters.
    AddCreative(root, {.left = 24, .right = 24, .top = 110, .bottom = 110}, FileName(creativePath), 28, [self, adId] {
        if (auto ads = self.lock()) ads->ClickPanel(adId);
    });
    Engine::Button& close =
        UiKit::Place(UiKit::AddButton(root, std::string(kCloseButtonName), std::string(kCloseLabel)), Anchor::TopRight,
                     {140.0f, 64.0f}, {-20.0f, -24.0f});
    close.onClick.AddListener([self, adId] {
        if (auto ads = self.lock()) ads->ClosePanel(adId);
    });
    if (kind == WebViewAdKind::Rewarded) {
        // Added for rewarded ads only; ClosePanel finds it again on the root to decide about the
        // reward.
        auto& countdown = root.AddComponent<RewardCountdown>();
        Engine::Text& line = UiKit::Place(UiKit::AddLabel(root, "Countdown", "", 24), Anchor::TopStretch,
                                          {-200.0f, 64.0f}, {0.0f, -24.0f});
        line.color = kCreativeTextColor;
        countdown.line = line;
        // The button was made with the close label; the countdown takes over its text to offer a
        // skip until the reward is earned.
        countdown.closeLabel = close.gameObject().GetComponentInChildren<Engine::Text>();
        // Fills in the line and the label now, so the panel doesn't wait for the first Update to
        // show them.
        countdown.Show();
    }
    panels.push_back(OpenPanel{kind, adId, root});
}

Engine::GameObject* DesktopWebViewAds::Panel(const std::string& adId) const
{
    const auto found =
        std::find_if(panels.begin(), panels.end(), [&adId](const OpenPanel& panel) { return panel.adId == adId; });
    return found == panels.end() ? nullptr : found->root.Get();
}

void DesktopWebViewAds::ClickBanner()
{
    // A hidden banner stays loaded but can't be clicked, so a call from code while it is hidden
    // posts nothing.
    if (banner && banner->visible) worker.Post(WebViewAdKind::Banner, banner->adId, "click", "");
}

void DesktopWebViewAds::ClickPanel(const std::string& adId)
{
    const auto found =
        std::find_if(panels.begin(), panels.end(), [&adId](const OpenPanel& panel) { return panel.adId == adId; });
    if (found != panels.end()) worker.Post(found->kind, adId, "click", "");
}

void DesktopWebViewAds::ClosePanel(const std::string& adId)
{
    const auto found =
        std::find_if(panels.begin(), panels.end(), [&adId](const OpenPanel& panel) { return panel.adId == adId; });
    // A panel leaves the list when it closes, so closing it a second time ends here without
    // another "hidden".
    if (found == panels.end()) return;
    std::string data;
    Engine::GameObject* root = found->root.Get();
    if (found->kind == WebViewAdKind::Rewarded) {
        const RewardCountdown* countdown = root != nullptr ? root->GetComponent<RewardCountdown>() : nullptr;
        // The reward is read before the panel is destroyed. A panel whose object or countdown is
        // gone counts as not earned.
        data = countdown != nullptr && countdown->Earned() ? "true" : "false";
    }
    // Copied out because erasing the entry makes the iterator invalid, and the kind is still
    // needed for the event.
    const WebViewAdKind kind = found->kind;
    panels.erase(found);
    if (root != nullptr) Engine::Destroy(*root);
    worker.Post(kind, adId, "hidden", data);
}

void DesktopWebViewAds::HideBanner()
{
    // Hiding twice posts a single event. The banner stays loaded, so Show with the same id can
    // bring it back.
    if (!banner || !banner->visible) return;
    banner->visible = false;
    if (Engine::GameObject* strip = banner->strip.Get()) strip->SetActive(false);
    worker.Post(WebViewAdKind::Banner, banner->adId, "hidden", "");
}

void DesktopWebViewAds::UnloadBanner()
{
    if (!banner) return;
    // A copy, because RemoveStrip resets the banner that holds the id.
    const std::string adId = banner->adId;
    RemoveStrip();
    worker.Post(WebViewAdKind::Banner, adId, "unloaded", "");
}

void DesktopWebViewAds::RemoveStrip()
{
    // Posts nothing itself; the callers choose the event, "override" for a replacement and
    // "unloaded" for an unload.
    if (!banner) return;
    // The reference may be empty if the object is already gone; the banner state is reset either
    // way.
    if (Engine::GameObject* strip = banner->strip.Get()) Engine::Destroy(*strip);
    banner.reset();
}

}  // namespace Device::Android
