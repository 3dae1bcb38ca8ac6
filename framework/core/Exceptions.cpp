#include "framework/core/Exceptions.h"

#include <string>

#include "engine/Debug.h"

namespace Halvern {

void Exceptions::Report(const std::exception& error)
{
    try {
        WouldThrow.Raise(error);
    } catch (const std::exception& thrown) {  // a handler must not turn a report into a crash
        Engine::Debug::LogException(thrown);
    }
    Engine::Debug::LogError(std::string("Exception has not been thrown! ") + error.what());
}

}  // namespace Halvern
