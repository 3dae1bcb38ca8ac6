/*
 * Runs a child process with its two outputs piped back, and looks programs up on PATH. RunProcess
 * is RunProcessUntil with an empty condition. The latter builds the environment and arguments,
 * spawns the child, collects output until both pipes end, and only then reaps it.
 */
#include "tests/e2e/program/ProgramProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

extern char** environ;  // NOLINT: the process environment, as POSIX declares it

namespace E2e {

namespace {

// An entry without '=' counts as all name, since substr then takes the whole text.
std::string NameOf(std::string_view entry)
{
    return std::string(entry.substr(0, entry.find('=')));
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& command, const std::vector<std::string>& environment)
{
    return RunProcessUntil(command, KillWhen(), environment);
}

ProcessResult RunProcessUntil(const std::vector<std::string>& command, const KillWhen& killWhen,
                              const std::vector<std::string>& environment)
{
    ProcessResult result;
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& extra : environment)
            replaced = replaced || NameOf(*entry) == NameOf(extra);
        // Inherited entries that the caller overrides are left out: with "A=2" given, an inherited
        // "A=1" is dropped, so the child sees one A.
        if (!replaced) env.emplace_back(*entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // These pointers borrow from `env`, which must not change until the spawn is done.
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    // Close-on-exec, so a child started meanwhile from another thread does not hold these pipes open.
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicates do not inherit close-on-exec, so the child keeps its outputs while the
    // original pipe ends close.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or the reads below would never see end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        result.err = "cannot start " + command.front();
        return result;
    }

    std::array<pollfd, 2> fds{pollfd{outPipe[0], POLLIN, 0}, pollfd{errPipe[0], POLLIN, 0}};
    std::array<std::string*, 2> sinks{&result.out, &result.err};
    int open = 2;
    bool killed = false;
    while (open > 0) {
        if (poll(fds.data(), fds.size(), -1) < 0) break;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // A finished pipe has its descriptor set to -1, which poll ignores. A hang-up also
            // sets revents, so the read below then returns 0 and closes it.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
        // Asked after both pipes had their turn. After the kill the loop goes on, collecting what
        // the child had already written.
        if (!killed && killWhen && killWhen(result)) {
            kill(child, SIGKILL);  // the pipes close as it dies
            killed = true;
        }
    }
    int status = 0;
    // Reaped after draining: waiting first could block forever on a child stuck writing to a full
    // pipe.
    if (waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    return result;
}

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // For "/usr/bin:/bin" this tries /usr/bin, then /bin; with no colon left, substr takes the
        // whole rest.
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

}  // namespace E2e
