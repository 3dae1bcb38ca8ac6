#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "device/android/IWebViewAds.h"
#include "device/internal/WebViewEventWorker.h"

namespace Device::Android {

/// Recording web-view ads for tests: keeps every call in order and reports nothing by itself; `Emit` plays an
/// event of the web view from the fake's worker thread, to the listener of its kind set at delivery (held until
/// one is set), as the device does. Install it with `WebViewAds::Set`. Calls: main thread; `Emit` and the readers:
/// any thread.
class FakeWebViewAds final : public IWebViewAds {
public:
    /// One call into the web view, by its Android method name.
    struct Call {
        WebViewAdKind kind;
        std::string method;  ///< "SetAdEventListener", "ShowBanner", "ShowInterstitial", "ShowRewarded", ...
        std::string adId;    ///< The show's identifier; empty for the other calls.
        std::string hostPath;
        std::string displayContent;

        friend bool operator==(const Call&, const Call&) = default;
    };

    void SetAdEventListener(WebViewAdKind kind, std::shared_ptr<IWebViewAdEventListener> listener) override
    {
        Record({kind, "SetAdEventListener", {}, {}, {}});
        worker.SetListener(kind, std::move(listener));
    }
    void Show(WebViewAdKind kind, const std::string& adId, const std::string& hostPath,
              const std::string& displayContent) override
    {
        static constexpr const char* kShowMethods[] = {"ShowBanner", "ShowInterstitial", "ShowRewarded"};
        Record({kind, kShowMethods[static_cast<int>(kind)], adId, hostPath, displayContent});
    }
    void HideBanner() override { Record({WebViewAdKind::Banner, "HideBanner", {}, {}, {}}); }
    void UnloadBanner() override { Record({WebViewAdKind::Banner, "UnloadBanner", {}, {}, {}}); }

    /// Report `eventId` with `data` for the ad `adId` of `kind` from the worker thread; returns at once.
    void Emit(WebViewAdKind kind, std::string adId, std::string eventId, std::string data = {})
    {
        worker.Post(kind, std::move(adId), std::move(eventId), std::move(data));
    }
    /// Return the calls so far, in order.
    [[nodiscard]] std::vector<Call> Calls() const
    {
        const std::lock_guard lock(mutex);
        return calls;
    }
    /// Return the listener of `kind` set last, or null.
    [[nodiscard]] std::shared_ptr<IWebViewAdEventListener> Listener(WebViewAdKind kind) const
    {
        return worker.GetListener(kind);
    }

private:
    void Record(Call call)
    {
        const std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }

    mutable std::mutex mutex;
    std::vector<Call> calls;
    internal::WebViewEventWorker worker;  // last: it stops before the rest goes
};

}  // namespace Device::Android
