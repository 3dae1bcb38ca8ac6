#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/IUrlOpener.h"

namespace Engine {

/// A URL opener for tests: records every URL it is asked to open, in order, and opens nothing.
class RecordingUrlOpener final : public IUrlOpener {
public:
    /// Record `url`.
    void Open(const std::string& url) override
    {
        const std::lock_guard lock(mutex);
        urls.push_back(url);
    }

    /// Return every URL received so far, in order.
    [[nodiscard]] std::vector<std::string> Urls() const
    {
        const std::lock_guard lock(mutex);
        return urls;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> urls;
};

}  // namespace Engine
