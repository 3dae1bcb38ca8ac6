#pragma once

#include <string>

namespace Engine {

/// Send a message to the active object named `objectName`: in the next frame's input step, every behaviour of
/// that object that is an `IMessageReceiver` gets `OnMessage(methodName, payload)`, in component order, enabled or
/// not. An error of one receiver is logged and the others still get the message. When no active object has the
/// name, or it has no receiver, a warning is logged and the message is dropped. Callable from any thread; dropped
/// when the engine is not running.
void SendMessageToObject(std::string objectName, std::string methodName, std::string payload);

}  // namespace Engine
