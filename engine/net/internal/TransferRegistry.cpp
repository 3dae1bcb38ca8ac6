#include "engine/net/internal/TransferRegistry.h"

#include "engine/net/HttpTransfer.h"

namespace Engine::internal {

TransferRegistry& TransferRegistry::Get()
{
    static TransferRegistry registry;
    return registry;
}

bool TransferRegistry::Enter(HttpTransfer& transfer)
{
    std::lock_guard lock(mutex);
    if (refusing) return false;
    active.insert(&transfer);
    return true;
}

void TransferRegistry::Leave(HttpTransfer& transfer)
{
    std::lock_guard lock(mutex);
    active.erase(&transfer);
}

void TransferRegistry::CancelAll(bool refuseNew)
{
    std::lock_guard lock(mutex);
    refusing = refuseNew;
    // Under the lock: a transfer cannot leave, and so cannot be destroyed, while it is being cancelled.
    for (HttpTransfer* transfer : active)
        transfer->Cancel();
}

void TransferRegistry::AcceptNew()
{
    std::lock_guard lock(mutex);
    refusing = false;
}

}  // namespace Engine::internal
