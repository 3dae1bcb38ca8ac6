#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/IMessageReceiver.h"

namespace Halvern::Privacy {

/// The receiver of the native privacy popup's messages, on the object "core_default_pp_tos_view" under the native
/// proxies' parent: turns `NativePopupClosed` into `PopupClosed`. Other messages are ignored. Main thread.
class PrivacyPolicyViewController final : public ::Engine::Behaviour, public ::Engine::IMessageReceiver {
public:
    ::Engine::Event<> PopupClosed;  ///< Raised when the native popup reports its close.

    /// Raise `PopupClosed`.
    void NativePopupClosed();
    /// Dispatch a native message by its method name.
    void OnMessage(const std::string& methodName, const std::string& payload) override;
};

}  // namespace Halvern::Privacy
