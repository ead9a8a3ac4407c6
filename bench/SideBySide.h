#pragma once
// Times the game's code and a plain baseline doing the same work, interleaved sample by sample
// in one benchmark run, and reports both medians and their ratio (game / plain) as counters.
// The benchmark's own time is the game's (manual time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

class SideBySide {
public:
    // Runs the game's work, then the plain one, and records one sample of each.
    template <class Game, class Plain>
    void Sample(benchmark::State& state, Game&& game, Plain&& plain) {
        const double gameSeconds = Seconds(game);
        plains.push_back(Seconds(plain));
        games.push_back(gameSeconds);
        state.SetIterationTime(gameSeconds);
    }
    // Records a pair of figures measured elsewhere (a process's run); the caller sets the iteration time.
    void Add(double game, double plain) {
        games.push_back(game);
        plains.push_back(plain);
    }
    // Counters game_<unit>, plain_<unit> (medians; seconds times scale, divided by per) and ratio.
    void Report(benchmark::State& state, const std::string& unit, double scale, double per = 1) const {
        if (games.empty()) return;
        state.counters["game_" + unit] = Median(games) * scale / per;
        state.counters["plain_" + unit] = Median(plains) * scale / per;
        state.counters["ratio"] = Ratio();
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
    static double Median(std::vector<double> values) {
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    }

    std::vector<double> games, plains;
};
