#pragma once

#include <string>

#include "engine/IUrlOpener.h"

namespace Engine {

/// Opens web URLs in the desktop's browser through "xdg-open"; a desktop has no app store.
///
/// The URL is passed as one argument to a spawned "xdg-open" (never through a shell), and the child is reaped on a
/// detached thread so no zombie is left. A missing "xdg-open" logs a warning. "market:" URLs log
/// "OpenURL: no store on this device: <url>"; any other scheme is refused with a warning.
class DesktopUrlOpener final : public IUrlOpener {
public:
    /// Open `url` as described above; returns at once without waiting for the browser.
    void Open(const std::string& url) override;
};

}  // namespace Engine
