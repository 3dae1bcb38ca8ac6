#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Lifetime.h"
#include "monetization/publisher_sdk/LxSDK.h"

namespace LxTests {

/// Records every ad event of the facade the game hears, by name ("VideoSuccess", "InterstitialClose", ...), in the
/// order raised, and whether one arrived off the main thread. Conversion data is recorded as
/// "ReceivedConversionData <field count>".
class FacadeEvents {
public:
    FacadeEvents()
    {
        using Lx::LxSDK;
        Record(LxSDK::VideoDisplayEvent(), "VideoDisplay");
        Record(LxSDK::VideoSuccessEvent(), "VideoSuccess");
        Record(LxSDK::VideoCancelEvent(), "VideoCancel");
        Record(LxSDK::VideoFailEvent(), "VideoFail");
        Record(LxSDK::VideoClickEvent(), "VideoClick");
        Record(LxSDK::InterstitialDisplayEvent(), "InterstitialDisplay");
        Record(LxSDK::InterstitialCloseEvent(), "InterstitialClose");
        Record(LxSDK::InterstitialClickEvent(), "InterstitialClick");
        Record(LxSDK::InterstitialFailEvent(), "InterstitialFail");
        Record(LxSDK::BannerDisplayEvent(), "BannerDisplay");
        Record(LxSDK::BackFromBackgroundEvent(), "BackFromBackground");
        LxSDK::ReceivedConversionData().Connect(lifetime, [this](const Lx::ConversionDataMap& data) {
            names.push_back("ReceivedConversionData " + std::to_string(data.size()));
        });
    }

    std::vector<std::string> names;  ///< Every event so far, in order.
    bool offMainThread = false;      ///< Whether any arrived off the main thread.

private:
    void Record(Lx::StaticEvent<>& event, std::string name)
    {
        event.Connect(lifetime, [this, name] {
            names.push_back(name);
            offMainThread = offMainThread || !Engine::IsMainThread();
        });
    }

    Engine::Lifetime lifetime;
};

}  // namespace LxTests
