/*
 * Runs a program to its end through GNU time and measures it from outside. Output and errors share
 * one pipe, which is read until it closes; only then is the child reaped, giving exit time,
 * processor time and exit code. The peak memory comes back as text in that same pipe, so it is
 * parsed last. A failed pipe or spawn returns the defaults, with exitCode -1.
 */
#include "ProcessRun.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {
constexpr const char* kPeakLabel = "lexo-bench-peak-kib=";
}  // namespace

ProcessRun ProcessRun::Run(const std::vector<std::string>& argv, const std::string& marker,
                           const std::vector<std::string>& environment) {
    ProcessRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // A process started from this one takes this one's peak as its own first peak; GNU time starts
    // the program from its own small process and reports the program's alone.
    static const std::string kTime = "/usr/bin/time", kFormat = "-f", kPeak = "\n" + std::string(kPeakLabel) + "%M";
    // These pointers borrow from the static strings and from argv, which outlive the spawn call.
    std::vector<char*> args{const_cast<char*>(kTime.c_str()), const_cast<char*>(kFormat.c_str()),
                            const_cast<char*>(kPeak.c_str())};
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
    env.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    pid_t child = 0;
    const int spawned = posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read loop below would never see the end of the
    // output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return run;
    }
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(got));
        // Searches all the output so far, so a marker split across two reads is still found; only
        // the first sighting sets the time.
        if (run.toMarker < 0 && !marker.empty() && run.output.find(marker) != std::string::npos) run.toMarker = since();
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);  // GNU time's own few hundred microseconds count as well
    run.toExit = since();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    run.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // GNU time reports after the program ends, so the last label is its own. It counts in KiB:
    // 61440 becomes 60 MiB.
    if (const std::size_t at = run.output.rfind(kPeakLabel); at != std::string::npos)
        run.peakMiB = std::strtod(run.output.c_str() + at + std::strlen(kPeakLabel), nullptr) / 1024;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}
