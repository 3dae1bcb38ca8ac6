#include "engine/IUrlOpener.h"

namespace Engine {

IUrlOpener::~IUrlOpener() = default;

}  // namespace Engine
