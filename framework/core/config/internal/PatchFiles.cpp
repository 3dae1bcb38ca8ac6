/*
 * Saves, reads and deletes two configuration files in the engine's persistent data folder, with
 * the saved pair treated as one unit. SavePair drives the file-local helpers in a fixed order:
 * write both texts to temporary files, keep a backup of the old patch, rename the patch, then
 * rename the counter file. A failing step is logged by its helper, and SavePair then cleans up and
 * returns false. File names become paths through PathOf, whose empty result means there is no
 * folder. The one piece of shared state is the test fault, consulted before each write and rename.
 */
#include "framework/core/config/internal/PatchFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/core/Log.h"

namespace Halvern::Config::internal {

namespace {

namespace fs = std::filesystem;

// The function-local static is built on first use, so it does not depend on the start-up order of
// other statics. An empty function means no step is made to fail.
std::function<bool(PatchFileStep)>& Fault()
{
    static std::function<bool(PatchFileStep)> fault;
    return fault;
}

bool Injected(PatchFileStep step)
{
    const auto& fault = Fault();
    return fault && fault(step);
}

// The configuration code may run while the logger is being built: it writes to the engine console then.
void LogFailure(const std::string& message)
{
    if (Log::IsCreated()) {
        HALVERN_LOG.Error(message);
    } else {
        Engine::Debug::LogError(message);
    }
}

bool WriteFile(const fs::path& path, const std::string& text, PatchFileStep step)
{
    // An injected failure returns before the file is opened, so nothing is created or truncated.
    if (Injected(step)) {
        LogFailure("Writing '" + path.filename().string() + "' failed: injected I/O error");
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing pushes the buffered bytes out before the check below; without it a full disk might
    // show only when the destructor closes the file, where the error would go unnoticed.
    out.flush();
    if (!out) {
        LogFailure("Writing '" + path.filename().string() + "' failed");
        return false;
    }
    return true;
}

bool RenameFile(const fs::path& from, const fs::path& to, PatchFileStep step)
{
    std::error_code error;
    if (Injected(step)) {
        error = std::make_error_code(std::errc::io_error);
    } else {
        // The overload with an error code reports failure without throwing, so SavePair can still
        // undo its earlier steps.
        fs::rename(from, to, error);  // replaces the target in one step
    }
    if (error) {
        LogFailure("Renaming '" + from.filename().string() + "' failed: " + error.message());
        return false;
    }
    return true;
}

void RemoveQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

fs::path PatchFiles::PathOf(std::string_view fileName)
{
    const std::string& folder = Engine::Application::persistentDataPath();
    if (folder.empty()) return {};
    return fs::path(folder) / fs::path(fileName);
}

bool PatchFiles::Exists(std::string_view fileName)
{
    const fs::path path = PathOf(fileName);
    std::error_code error;
    // The error code keeps a failed query from throwing; such a file counts as absent, as does a
    // folder of that name.
    return !path.empty() && fs::is_regular_file(path, error);
}

std::optional<std::string> PatchFiles::Read(std::string_view fileName)
{
    if (!Exists(fileName)) return std::nullopt;
    const fs::path path = PathOf(fileName);
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file passes this check and gives an empty string, which callers can tell from the
    // nullopt of a missing file.
    if (in.bad() || !in.is_open()) {
        LogFailure("Reading '" + path.filename().string() + "' failed");
        return std::nullopt;
    }
    return text;
}

bool PatchFiles::SavePair(std::string_view patchFileName, const std::string& patchText,
                          std::string_view counterFileName, const std::string& counterText)
{
    const fs::path patch = PathOf(patchFileName);
    const fs::path counter = PathOf(counterFileName);
    if (patch.empty() || counter.empty()) {
        LogFailure("There is no persistent data folder to save the patch in");
        return false;
    }
    // Temporary files sit beside their targets, so each rename stays within one folder and need
    // not cross file systems.
    const fs::path patchTemp = fs::path(patch).concat(".tmp");
    const fs::path counterTemp = fs::path(counter).concat(".tmp");
    const fs::path patchBackup = fs::path(patch).concat(".old");
    const auto cleanUp = [&] {
        RemoveQuietly(patchTemp);
        RemoveQuietly(counterTemp);
        RemoveQuietly(patchBackup);
    };

    // The short circuit skips the second write once the first has failed. Up to here neither
    // target has been touched.
    if (!WriteFile(patchTemp, patchText, PatchFileStep::WritePatch) ||
        !WriteFile(counterTemp, counterText, PatchFileStep::WriteCounterPatch)) {
        cleanUp();
        return false;
    }
    // A second name for the previous patch, so a failed second rename can put it back.
    std::error_code error;
    const bool hadPatch = fs::is_regular_file(patch, error);
    if (hadPatch) {
        // A hard link cannot be created over an existing name, so a backup left by an interrupted
        // save has to go first.
        RemoveQuietly(patchBackup);
        fs::create_hard_link(patch, patchBackup, error);
        // The copy serves file systems without hard links. It overwrites the error code, so the
        // check below judges the copy when one was tried.
        if (error) fs::copy_file(patch, patchBackup, fs::copy_options::overwrite_existing, error);
        if (error) {
            LogFailure("Keeping the previous patch failed: " + error.message());
            cleanUp();
            return false;
        }
    }
    // The rename replaces only the name of the patch; the old content stays reachable through the
    // backup.
    if (!RenameFile(patchTemp, patch, PatchFileStep::RenamePatch)) {
        cleanUp();
        return false;
    }
    if (!RenameFile(counterTemp, counter, PatchFileStep::RenameCounterPatch)) {
        std::error_code restoreError;
        // With no earlier patch, the previous state was no file at all, so undoing means removing
        // the new one.
        if (hadPatch) {
            fs::rename(patchBackup, patch, restoreError);
        } else {
            fs::remove(patch, restoreError);
        }
        // Should even that fail, the new patch no longer matches the stored id and the next load discards it.
        if (restoreError) LogFailure("Restoring the previous patch failed: " + restoreError.message());
        cleanUp();
        return false;
    }
    cleanUp();
    return true;
}

bool PatchFiles::Delete(std::string_view fileName)
{
    const fs::path path = PathOf(fileName);
    if (path.empty()) return true;
    std::error_code error;
    // Removing a missing file sets no error, so deleting twice returns true both times.
    fs::remove(path, error);
    if (error) {
        LogFailure("Deleting '" + path.filename().string() + "' failed: " + error.message());
        return false;
    }
    return true;
}

void PatchFiles::SetFaultForTests(std::function<bool(PatchFileStep)> fault)
{
    Fault() = std::move(fault);
}

}  // namespace Halvern::Config::internal
