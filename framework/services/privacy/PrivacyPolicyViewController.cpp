/*
 * Forwards the popup's close message, matched by exact method name, to the event PrivacyPolicyView
 * follows while a showing is open; the payload is not read.
 */
#include "framework/services/privacy/PrivacyPolicyViewController.h"

#include "device/android/PrivacyPopup.h"

namespace Halvern::Privacy {

void PrivacyPolicyViewController::NativePopupClosed()
{
    PopupClosed.Raise();
}

void PrivacyPolicyViewController::OnMessage(const std::string& methodName, const std::string& /*payload*/)
{
    if (methodName == Device::Android::PrivacyPopup::kClosedMessage) NativePopupClosed();
}

}  // namespace Halvern::Privacy
