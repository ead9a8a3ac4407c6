// ReportEvent on the main loop with both services on: the event log appending its lines and the
// exporter collecting while its collector cannot be reached (events wait for the worker).
// No plain program: the budget is 2 microseconds a call.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/EventLog.h"
#include "platform/OtlpExporter.h"
#include "shared/AnalyticsCustomFunc.h"

namespace {

// One report a loop. No plain program.
void BM_ReportEventExporterOnCollectorUnreachable(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexorama-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    platform::EventLog& log = platform::EventLog::DefaultInstance();
    log.Activate({.folder = folder / "analytics"}, platform::AnalyticsIdentity::BeginRun(folder / "analytics"));
    platform::OtlpExporter& exporter = platform::OtlpExporter::DefaultInstance();
    // Port 9 on the loopback refuses connections: every send fails and the events wait.
    exporter.Configure({.endpoint = "http://127.0.0.1:9", .queueFile = folder / "queue.jsonl", .maxQueued = 100000});
    exporter.SetConsent(true);
    exporter.SetAnalyticsCollectionEnabled(true);
    for (auto _ : state) shared::AnalyticsCustomFunc::ReportEvent("Gameplay", "ShuffleWords");
    state.counters["collecting"] = exporter.Collecting();
    exporter.Shutdown();
    log.Deactivate();
    shared::AnalyticsCustomFunc::TakeReported();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReportEventExporterOnCollectorUnreachable)->Unit(benchmark::kMicrosecond);

}  // namespace
