/*
 * Numbers objects from 1, so id 0 stays free, and ends their life token on destruction.
 */
#include "engine/Object.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<std::int64_t> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId.fetch_add(1)), life(std::make_shared<ObjectLife>()) {}

Object::~Object()
{
    life->alive = false;
}

}  // namespace Engine
