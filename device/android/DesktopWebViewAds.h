#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/android/IWebViewAds.h"
#include "device/internal/WebViewEventWorker.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Device::Android {

/// The desktop stand-in of the Android web-view ads.
///
/// No HTML is rendered and no script runs: a show reads the host page path and the creative path named by the
/// display content's "$asset_path_0$", and checks that both files exist. About `loadDelay` later it reports "shown"
/// "true", or "false" (with a warning line) when a file is missing or the content names none. A page that can be
/// shown gets a placeholder in the engine's UI, also headless, so a scripted player sees and taps it as a person
/// does: a strip along the bottom of the screen for the banner, a full-screen panel with the creative's file name
/// and a close button for the interstitial and the rewarded ad. A tap on the placeholder reports "click"; closing a
/// panel reports "hidden". The rewarded panel counts `kRewardSeconds` down on real time: its close button reads
/// "Skip" until then ("hidden" "false") and "Close" afterwards ("hidden" "true"). A new banner while one is loaded
/// reports "override" for the old one and takes its place; `HideBanner` hides the strip ("hidden"), `UnloadBanner`
/// removes it ("unloaded"). Full-screen panels stack, the newest on top, each closed on its own.
///
/// Events come from the stand-in's worker thread (`internal::WebViewEventWorker`): never inside the call that
/// caused them, to the listener set at delivery, held while a kind has none. Calls and taps: main thread.
class DesktopWebViewAds final : public IWebViewAds, public std::enable_shared_from_this<DesktopWebViewAds> {
public:
    /// The key of the display content that names the creative's local path.
    static constexpr std::string_view kAssetPathKey = "$asset_path_0$";
    /// How long a page takes to load before its "shown" report, in real time.
    static constexpr std::chrono::milliseconds kDefaultLoadDelay{200};
    /// Real seconds the rewarded panel must stay open for the reward.
    static constexpr double kRewardSeconds = 5.0;
    /// The name of the close button of a full-screen panel.
    static constexpr std::string_view kCloseButtonName = "Close";
    /// The label of a panel's close button; the rewarded panel shows it once its countdown has run.
    static constexpr std::string_view kCloseLabel = "Close ad";
    /// The label of the rewarded panel's close button while its countdown runs: closing then earns nothing.
    static constexpr std::string_view kSkipLabel = "Skip ad";
    /// The name of the button that covers a placeholder's creative: a tap on it is the ad's click.
    static constexpr std::string_view kCreativeButtonName = "Creative";

    /// Make the stand-in; each page loads in `loadDelay` of real time.
    explicit DesktopWebViewAds(std::chrono::milliseconds loadDelay = kDefaultLoadDelay);
    DesktopWebViewAds(const DesktopWebViewAds&) = delete;
    DesktopWebViewAds& operator=(const DesktopWebViewAds&) = delete;
    /// Stop the worker (events still waiting are dropped) and take the placeholders off the screen.
    ~DesktopWebViewAds() override;

    void SetAdEventListener(WebViewAdKind kind, std::shared_ptr<IWebViewAdEventListener> listener) override;
    void Show(WebViewAdKind kind, const std::string& adId, const std::string& hostPath,
              const std::string& displayContent) override;
    void HideBanner() override;
    void UnloadBanner() override;

    /// Return the banner strip while a banner is loaded (inactive while hidden), or null.
    [[nodiscard]] Engine::GameObject* BannerStrip() const { return banner ? banner->strip.Get() : nullptr; }
    /// Return the full-screen panel of the ad `adId` while it is open, or null.
    [[nodiscard]] Engine::GameObject* Panel(const std::string& adId) const;

private:
    struct LoadedBanner {
        std::string adId;
        Engine::Ref<Engine::GameObject> strip;
        bool visible = true;
    };
    struct OpenPanel {
        WebViewAdKind kind;
        std::string adId;
        Engine::Ref<Engine::GameObject> root;
    };

    // Return the creative's path when the host page and the creative exist, else log why not and return none.
    [[nodiscard]] static std::optional<std::string> CheckFiles(const std::string& adId, const std::string& hostPath,
                                                               const std::string& displayContent);
    void ShowBanner(const std::string& adId, const std::string& creativePath);
    void OpenFullScreen(WebViewAdKind kind, const std::string& adId, const std::string& creativePath);
    void ClickBanner();
    void ClickPanel(const std::string& adId);
    void ClosePanel(const std::string& adId);
    void RemoveStrip();

    std::chrono::milliseconds loadDelay;
    std::optional<LoadedBanner> banner;
    std::vector<OpenPanel> panels;  // oldest first
    internal::WebViewEventWorker worker;
};

}  // namespace Device::Android
