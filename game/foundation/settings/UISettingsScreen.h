#pragma once

#include <string>
#include <string_view>

#include "engine/InstanceSlot.h"
#include "engine/Ref.h"
#include "game/foundation/screens/UIBaseScreen.h"
#include "game/foundation/sound/UIMuteButton.h"

namespace Game {

/// The settings screen over the pack shop: the sound and haptics toggles and the links to the publisher's privacy
/// policy and terms of service. While it shows, the shop's shelf input, buttons and overlay camera are off; the back
/// key (Escape) closes it while its panel is active, without the click of the close button.
///
/// The two addresses are configuration ("Game/publisherLinks", loaded by the builder with `LoadPublisherLinks`);
/// only an https address is opened, any other is refused with the warning `kRefusedLink`. Main thread.
class UISettingsScreen final : public UIBaseScreen {
public:
    /// The publisher's two web addresses.
    struct PublisherLinks {
        std::string privacyPolicyUrl;  ///< The privacy policy.
        std::string termsOfUseUrl;     ///< The terms of service.
    };
    /// The resource path of the authored addresses.
    static constexpr std::string_view kLinksResource = "Game/publisherLinks";
    /// Starts the warning for an address that is not https; the address follows.
    static constexpr std::string_view kRefusedLink = "UISettingsScreen: not a secure web address, not opened: ";

    /// The settings screen while its object lives.
    static inline Engine::InstanceSlot<UISettingsScreen> instance;
    Engine::Ref<UIMuteButton> muteButton;  ///< The sound toggle; applies the stored switch on the first frame.
    PublisherLinks links;                  ///< Set by the builder.

    using UIBaseScreen::Hide;
    using UIBaseScreen::Show;
    /// Turn the shelf's input off, click, hide the shop's buttons and overlay camera, then show.
    void Show() override;
    /// Hide, then click.
    void Hide() override;
    /// Turn the shelf's input on, end the hide, then show the shop's buttons and overlay camera.
    void OnHideAnimationFinished() override;
    /// Click, then open the privacy policy.
    void OnPrivacyPolicyClicked();
    /// Click, then open the terms of service.
    void OnTermsOfUseClicked();

    /// Return the addresses authored at `resource`; a missing or malformed resource is logged and gives empty ones.
    [[nodiscard]] static PublisherLinks LoadPublisherLinks(std::string_view resource = kLinksResource);

protected:
    /// Publish `instance`, then the base creation.
    void OnCreated() override;
    /// Apply the stored sound switch to the mixer.
    void Start() override;
    /// Close on the back key while shown.
    void Update() override;

private:
    static void Open(const std::string& url);
};

}  // namespace Game
