#pragma once
// One run of a program as a whole process: the wall time until a line containing a marker
// appears on its standard output or error, until it exits, the processor time it took (user and
// system, its threads and the processes it waited for included) and its peak resident memory.
#include <string>
#include <vector>

struct ProcessRun {
    double toMarker = -1;   // seconds; -1 if the marker never appeared
    double toExit = -1;     // seconds
    double cpu = -1;        // seconds of user and system time, from start to exit
    double peakMiB = 0;     // the program's maximum resident set (read by /usr/bin/time, so none of ours counts)
    int exitCode = -1;      // -1 if it did not exit normally
    std::string output;     // what it wrote on its standard output and error

    // Runs argv[0] with the arguments and extra environment entries ("NAME=value"), waiting for its end.
    static ProcessRun Run(const std::vector<std::string>& argv, const std::string& marker = "",
                          const std::vector<std::string>& environment = {});
};
