#pragma once
// Times the game's code and a plain baseline doing the same work, interleaved sample by sample
// in one benchmark run, and reports both medians and their ratio (game / plain) as counters.
// The benchmark's own time is the game's (manual time). Sampled work also reports the process's
// CPU time beside the wall time (threads the work starts count in it).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class SideBySide {
public:
    // Runs the game's work, then the plain one, and records one sample of each.
    template <class Game, class Plain>
    void Sample(benchmark::State& state, Game&& game, Plain&& plain) {
        const double gameCpuStart = CpuSeconds();
        const double gameSeconds = Seconds(game);
        const double plainCpuStart = CpuSeconds();
        plains.push_back(Seconds(plain));
        const double plainCpuEnd = CpuSeconds();
        games.push_back(gameSeconds);
        gameCpu.push_back(plainCpuStart - gameCpuStart);
        plainCpu.push_back(plainCpuEnd - plainCpuStart);
        state.SetIterationTime(gameSeconds);
    }
    // Records a pair of figures measured elsewhere (a process's run); the caller sets the iteration time.
    void Add(double game, double plain) {
        games.push_back(game);
        plains.push_back(plain);
    }
    // Counters game_<unit>, plain_<unit> (medians; seconds times scale, divided by per) and ratio;
    // for sampled work also game_cpu_<unit>, plain_cpu_<unit> and cpu_ratio.
    void Report(benchmark::State& state, const std::string& unit, double scale, double per = 1) const {
        if (games.empty()) return;
        state.counters["game_" + unit] = Median(games) * scale / per;
        state.counters["plain_" + unit] = Median(plains) * scale / per;
        state.counters["ratio"] = Ratio();
        if (gameCpu.empty()) return;
        state.counters["game_cpu_" + unit] = Median(gameCpu) * scale / per;
        state.counters["plain_cpu_" + unit] = Median(plainCpu) * scale / per;
        const double plainCpuMedian = Median(plainCpu);
        state.counters["cpu_ratio"] = plainCpuMedian > 0 ? Median(gameCpu) / plainCpuMedian : 0;
    }
    double Ratio() const {  // of the medians; 0 without samples
        const double plain = plains.empty() ? 0 : Median(plains);
        return plain > 0 ? Median(games) / plain : 0;
    }

    template <class Work>
    static double Seconds(Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    static double CpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    static double Median(std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    std::vector<double> games, plains;
    std::vector<double> gameCpu, plainCpu;  // of sampled work only
};
