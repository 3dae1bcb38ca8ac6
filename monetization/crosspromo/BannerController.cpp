/*
 * Passes the banner web view's events, which name an ad by its identifier, to the banner kept
 * under that identifier, and holds one banner size for the whole process. Events need a shared
 * controller, so `Initialize` has to run before they can reach a banner. The size needs none: it
 * sits in a static behind a mutex.
 */
#include "monetization/crosspromo/BannerController.h"

#include <array>
#include <memory>
#include <mutex>

#include "engine/Engine.h"
#include "framework/core/Log.h"
#include "monetization/crosspromo/internal/WebViewAdEvents.h"

namespace Halvern::CrossPromo {

namespace {

// Compared with a squared length: (0, 0) gives 0 and counts as unset, while 320 x 50 gives 104900
// and is kept.
constexpr float kUnsetSquaredLength = 1e-10f;

struct SharedSize {
    std::mutex mutex;
    ::Engine::Vector2 size;        // (0, 0): not set
    bool resetRegistered = false;  // the running engine forgets the size when it ends
};

SharedSize& SizeState()
{
    static SharedSize shared;
    return shared;
}

}  // namespace

void BannerController::Initialize()
{
    WebViewAdController::Initialize();
    (void)GetSupportedBannerSize();
}

void BannerController::HandleAdEvent(const std::string& adId, const std::string& eventId, const std::string& data)
{
    // Null while no controller is shared. The routes use it unchecked, so they may run only when
    // the flag handed to the dispatcher is true.
    auto* controller = static_cast<BannerController*>(Shared());
    const auto banner = [controller](const std::string& id) { return controller->Find(id); };
    const std::array<internal::WebViewEventRoute, 5> routes{{
        {"click",
         [&](const std::string& id, const std::string&) {
             // The local pointer keeps the banner alive through the click, even if the controller
             // forgets it meanwhile.
             if (const std::shared_ptr<Banner> shown = banner(id)) shown->Click();
         }},
        {"hidden", [](const std::string&, const std::string&) { HALVERN_LOG.Info("[CP] Banner hidden."); }},
        {"override",
         [&](const std::string& id, const std::string&) {
             HALVERN_LOG.Warning("[CP] You've shown another banner w/o properly destroying previous banner.");
             if (const std::shared_ptr<Banner> replaced = banner(id)) replaced->DestroyInternal();
         }},
        {"unloaded", [controller](const std::string& id, const std::string&) { controller->Forget(id); }},
        {"shown",
         [&](const std::string& id, const std::string& value) {
             if (const std::shared_ptr<Banner> shown = banner(id)) shown->OnAdExecuted(internal::ParseEventFlag(value));
         }},
    }};
    internal::DispatchWebViewEvent("banner", controller != nullptr, routes, adId, eventId, data);
}

::Engine::Vector2 BannerController::GetSupportedBannerSize()
{
    SharedSize& shared = SizeState();
    const std::lock_guard lock(shared.mutex);
    if (shared.size.sqrMagnitude() < kUnsetSquaredLength) shared.size = kDefaultBannerSize;
    return shared.size;
}

void BannerController::SetSupportedBannerSize(::Engine::Vector2 size)
{
    SharedSize& shared = SizeState();
    bool registerReset = false;
    {
        const std::lock_guard lock(shared.mutex);
        shared.size = size;
        // Decided under the lock, so two threads setting a size at once register a single reset.
        registerReset = !shared.resetRegistered && ::Engine::IsRunning();
        if (registerReset) shared.resetRegistered = true;
    }
    // Done outside the lock: the callback takes the same mutex, which is not reentrant.
    if (registerReset) {
        ::Engine::OnShutdown([] {
            SharedSize& ended = SizeState();
            const std::lock_guard lock(ended.mutex);
            ended.size = ::Engine::Vector2{};
            // Lets the first size set in the next engine run register its own reset.
            ended.resetRegistered = false;
        });
    }
}

}  // namespace Halvern::CrossPromo
