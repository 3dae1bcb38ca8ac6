#pragma once

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/android/IPackageManager.h"

namespace Device::Android {

/// A scriptable package manager for tests: answers from a set of installed packages, records every question, and
/// throws instead of answering while `failing` is set. Install it with `PackageManager::Set`. Any thread.
class FakePackageManager final : public IPackageManager {
public:
    /// Mark `packageName` installed.
    void Install(const std::string& packageName)
    {
        const std::lock_guard lock(mutex);
        installed.insert(packageName);
    }
    /// Make every later question throw (true) or be answered again (false).
    void SetFailing(bool fail)
    {
        const std::lock_guard lock(mutex);
        failing = fail;
    }
    /// Return every package asked about, in order.
    [[nodiscard]] std::vector<std::string> Queries() const
    {
        const std::lock_guard lock(mutex);
        return queries;
    }

    [[nodiscard]] bool HasLaunchIntent(const std::string& packageName) override
    {
        const std::lock_guard lock(mutex);
        queries.push_back(packageName);
        if (failing) throw std::runtime_error("the package manager is not available");
        return installed.count(packageName) != 0;
    }

private:
    mutable std::mutex mutex;
    std::set<std::string> installed;
    std::vector<std::string> queries;
    bool failing = false;
};

}  // namespace Device::Android
