#pragma once

namespace Engine {

/// A wait a routine can `co_await`, asked once right away and then once per frame whether to keep waiting.
/// Await it by reference when it lives in the routine's own frame, or through a `std::shared_ptr` otherwise.
class CustomWait {
public:
    virtual ~CustomWait() = default;
    /// Return true while the routine must stay suspended.
    virtual bool KeepWaiting() = 0;
};

}  // namespace Engine
