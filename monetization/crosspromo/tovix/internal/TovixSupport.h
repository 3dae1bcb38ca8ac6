#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Connection.h"
#include "engine/Lifetime.h"
#include "framework/services/privacy/ConsentStatus.h"
#include "framework/services/privacy/ConsentType.h"

namespace Halvern::Privacy {
class IConsentService;
}
namespace Halvern::AdvertisingId {
class IAdvertisingIdService;
}

namespace Halvern::CrossPromo::Tovix {
class TovixConfigNode;
}

// What the waterfall source and the impression target share: their settings, the server's addresses, the advertising
// identifier and the consent changes. Main thread unless said otherwise.

namespace Halvern::CrossPromo::Tovix::internal {

/// The identifier sent while the real one may not be or cannot be.
inline constexpr std::string_view kZeroIdfa = "00000000-0000-0000-0000-000000000000";
/// The body written in log lines in place of a request body, which carries the advertising identifier.
inline constexpr std::string_view kRequestNotLogged = "<not logged>";

/// Return the "CrossPromo.Tovix" node of the framework's configuration (its defaults when there is none), with an
/// outdated server address upgraded.
[[nodiscard]] std::shared_ptr<TovixConfigNode> ReadConfigNode();

/// Return `serviceUrl` with its path replaced by `path` ("api/queue"): scheme, host and port stay, the query and the
/// fragment go. An address without a scheme and a host gives an empty text, which the client refuses.
[[nodiscard]] std::string ServiceAddress(std::string_view serviceUrl, std::string_view path);

/// Fetch the advertising identifier and hand `done` the one to send: the identifier when the platform has one and
/// reported no error, else the zero one, with the line each case logs. Without a service, `done` gets the zero one
/// (with a warning when `warnWithoutService`). When the fetch itself fails, its error is logged and `done` gets
/// none. `done` runs on the main thread, while `lifetime` lasts.
void FetchAdvertisingId(const std::shared_ptr<AdvertisingId::IAdvertisingIdService>& service, bool warnWithoutService,
                        const ::Engine::Lifetime& lifetime, std::function<void(std::optional<std::string> idfa)> done);

/// Connect `handler` to the consent service's changes. A change raised off the main thread is posted there first;
/// the handler runs only while `lifetime` lasts.
[[nodiscard]] ::Engine::Connection ConnectConsentChanges(
    Privacy::IConsentService& consent, const ::Engine::Lifetime& lifetime,
    std::function<void(Privacy::ConsentType, Privacy::ConsentStatus)> handler);

/// Call `fn` in the first frame in which `seconds` of real time have passed, without blocking; nothing once the
/// engine has stopped. `fn` checks its own owner.
void AfterRealtime(double seconds, std::function<void()> fn);

/// Log the warning of a program without a consent service, which then sends the identifier unasked.
void WarnNoConsentService();

/// Throw the argument-out-of-range error of a consent status outside Unknown, Granted and Denied.
void CheckConsentStatus(Privacy::ConsentStatus status);

}  // namespace Halvern::CrossPromo::Tovix::internal
