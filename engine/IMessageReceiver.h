#pragma once

#include <string>

namespace Engine {

/// A behaviour that takes messages sent to its object by name (`SendMessageToObject`), the way native code calls
/// back into the game. Implement it beside `Behaviour`.
class IMessageReceiver {
public:
    virtual ~IMessageReceiver() = default;

    /// Handle the message `methodName` with its text payload; runs on the main thread.
    virtual void OnMessage(const std::string& methodName, const std::string& payload) = 0;
};

}  // namespace Engine
