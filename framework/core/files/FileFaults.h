#pragma once

#include <functional>
#include <string>
#include <utility>

namespace Halvern::Utility {

/// A seam for tests: makes the framework's file operations fail with a chosen system error, so that a full disk or
/// a denied folder can be exercised without one. Every operation of `FileUtility`, and the file writes of downloads,
/// ask the installed hook first. Nothing is installed outside tests.
class FileFaults {
public:
    /// The file-system steps a hook can make fail.
    enum class Operation { Read, Write, Move, Delete, CreateDirectory, DeleteDirectory };
    /// Return the `errno` value the step at `absolutePath` fails with, or 0 to let it run. Called on the thread of
    /// the operation (downloads: a worker thread), so it must be thread-safe.
    using Hook = std::function<int(Operation operation, const std::string& absolutePath)>;

    /// Install `hook` for the steps from now on (empty: none). Any thread.
    static void Install(Hook hook);
    /// Return the error the installed hook gives for this step, or 0. Any thread.
    [[nodiscard]] static int Check(Operation operation, const std::string& absolutePath);

    /// Installs a hook for its lifetime and removes it afterwards.
    class Scope {
    public:
        explicit Scope(Hook hook) { Install(std::move(hook)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { Install({}); }
    };
};

}  // namespace Halvern::Utility
