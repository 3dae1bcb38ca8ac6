#pragma once

#include <memory>

#include "engine/Event.h"
#include "engine/Lifetime.h"
#include "monetization/crosspromo/AdUnit.h"
#include "monetization/crosspromo/DisplayedAdInfo.h"
#include "monetization/crosspromo/IAd.h"
#include "monetization/crosspromo/IAdUnitHost.h"

namespace Halvern::CrossPromo {

/// The ad object of `BasicAdUnitController`: one ready creative with its local files, shown without a view of its
/// own. `Show` raises `Shown`, `Hide` raises `Hidden`, `Click` runs the service's click walk and then raises
/// `Clicked`, `Impress` runs the service's impression once. Once its controller is gone (the service stopped for
/// good), the calls into the service do nothing. Main thread.
class BasicAd final : public IAd {
public:
    /// Make the ad of a creative of `adUnit`; `host` is called only while `controllerLife` is alive.
    BasicAd(AdUnit adUnit, DisplayedAdInfo info, std::string localHostAssetUrl, std::string localContentAssetUrl,
            IAdUnitHost& host, ::Engine::LifeToken controllerLife);

    [[nodiscard]] ::Engine::Event<>& Shown() override { return shown; }
    [[nodiscard]] ::Engine::Event<>& Hidden() override { return hidden; }
    [[nodiscard]] ::Engine::Event<>& ShowFailed() override { return showFailed; }
    [[nodiscard]] ::Engine::Event<>& Clicked() override { return clicked; }

    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override { disposed = true; }
    void Impress() override;
    [[nodiscard]] bool IsDisposed() const override { return disposed; }

    /// Return the unit.
    [[nodiscard]] AdUnit Unit() const { return adUnit; }
    /// Return what the ad knows of its creative.
    [[nodiscard]] const DisplayedAdInfo& Info() const { return info; }
    /// Return the local path of the host page; empty when the creative needs none.
    [[nodiscard]] const std::string& LocalHostAssetUrl() const { return localHostAssetUrl; }
    /// Return the local path of the creative.
    [[nodiscard]] const std::string& LocalContentAssetUrl() const { return localContentAssetUrl; }

private:
    AdUnit adUnit;
    DisplayedAdInfo info;
    std::string localHostAssetUrl;
    std::string localContentAssetUrl;
    IAdUnitHost& host;
    ::Engine::LifeToken controllerLife;
    bool disposed = false;
    bool impressionTaken = false;
    ::Engine::Event<> shown;
    ::Engine::Event<> hidden;
    ::Engine::Event<> showFailed;
    ::Engine::Event<> clicked;
    ::Engine::Lifetime lifetime;  // last: the click walk's end is dropped once the ad is gone
};

}  // namespace Halvern::CrossPromo
