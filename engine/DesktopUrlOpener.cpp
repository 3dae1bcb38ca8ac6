#include "engine/DesktopUrlOpener.h"

#include "engine/Debug.h"
#include "engine/internal/UrlScheme.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace Engine {

namespace {

void Reap(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void DesktopUrlOpener::Open(const std::string& url)
{
    const std::string_view scheme = internal::UrlScheme(url);
    const std::string lower = internal::LowerScheme(scheme);
    if (lower == "market") {
        Debug::Log("OpenURL: no store on this device: " + url);
        return;
    }
    if (lower != "http" && lower != "https") {
        Debug::LogWarning("OpenURL refused: " + (scheme.empty() ? std::string("(no scheme)") : std::string(scheme)));
        return;
    }

    // The URL is one argv element of a direct exec: no shell ever parses it. The scheme check above also keeps
    // it from starting with '-', where xdg-open would read it as an option.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure == ENOENT) {
        Debug::LogWarning("OpenURL: xdg-open is not available, cannot open " + url);
        return;
    }
    if (failure != 0) {
        Debug::LogWarning("OpenURL: xdg-open cannot be started (" + std::string(std::strerror(failure)) +
                          "), cannot open " + url);
        return;
    }
    try {
        std::thread(Reap, child).detach();  // xdg-open may wait on the browser; never block the frame on it
    } catch (const std::system_error&) {
        Reap(child);  // no thread to spare: wait here rather than leave a zombie
    }
}

}  // namespace Engine
