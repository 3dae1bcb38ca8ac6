#pragma once

#include <string>

namespace Engine {

/// Opens a URL outside the game (a browser, a store). `Application::OpenURL` filters the schemes first.
class IUrlOpener {
public:
    virtual ~IUrlOpener();

    /// Open `url`; called on the thread that called `Application::OpenURL`. Failures are logged, never thrown.
    virtual void Open(const std::string& url) = 0;
};

}  // namespace Engine
