/*
 * Keeps one process-wide hook behind a mutex and lets file operations ask it for an error to
 * report.
 */
#include "framework/core/files/FileFaults.h"

#include <memory>
#include <mutex>

namespace Halvern::Utility {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<const FileFaults::Hook> hook;
};

Installed& Slot()
{
    static Installed installed;
    return installed;
}

}  // namespace

void FileFaults::Install(Hook hook)
{
    Installed& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.hook = hook ? std::make_shared<const Hook>(std::move(hook)) : nullptr;
}

int FileFaults::Check(Operation operation, const std::string& absolutePath)
{
    std::shared_ptr<const Hook> hook;
    {
        Installed& slot = Slot();
        std::lock_guard lock(slot.mutex);
        // Copying the pointer keeps the hook alive if another thread replaces it, and lets it run
        // unlocked.
        hook = slot.hook;
    }
    return hook ? (*hook)(operation, absolutePath) : 0;
}

}  // namespace Halvern::Utility
