#pragma once

#include <mutex>
#include <unordered_set>

namespace Engine {
class HttpTransfer;
}

namespace Engine::internal {

/// The blocking transfers in progress in the process, so that an engine shutdown can cancel them, and whether a
/// shutdown is under way (a transfer that starts then is cancelled at once).
class TransferRegistry {
public:
    /// Return the process-wide registry.
    [[nodiscard]] static TransferRegistry& Get();

    /// Add a transfer that starts; return false when it must not run (a shutdown is under way).
    bool Enter(HttpTransfer& transfer);
    /// Remove a transfer that ended.
    void Leave(HttpTransfer& transfer);
    /// Cancel every transfer in progress and set whether new ones are refused.
    void CancelAll(bool refuseNew);
    /// Accept new transfers again.
    void AcceptNew();

private:
    std::mutex mutex;
    std::unordered_set<HttpTransfer*> active;
    bool refusing = false;
};

}  // namespace Engine::internal
