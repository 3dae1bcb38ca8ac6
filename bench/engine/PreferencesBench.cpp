#include "engine/PreferenceStore.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The worst frame the preferences see: a save game's worth of distinct keys written at once (half ints, half
// strings), then the one end-of-frame commit, on a real file with the WAL journal.
void BM_PreferencesWriteThenCommit(benchmark::State& state)
{
    const auto writes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(writes));
    for (int i = 0; i < writes; ++i)
        keys.push_back("Card_" + std::to_string(i) + "_count");
    const std::string text = "{\"owned\":3,\"seen\":true}";

    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<Engine::TempDir>();
        auto store = Engine::PreferenceStore::Open(dir->Path() / "prefs.db");
        if (store == nullptr) {
            state.SkipWithError("cannot open the preference store");
            break;
        }
        state.ResumeTiming();

        for (int i = 0; i < writes; ++i) {
            if (i % 2 == 0) {
                store->SetInt(keys[static_cast<std::size_t>(i)], i);
            } else {
                store->SetString(keys[static_cast<std::size_t>(i)], text);
            }
        }
        benchmark::DoNotOptimize(store->Commit());

        state.PauseTiming();
        store.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_PreferencesWriteThenCommit)->Arg(100000)->Unit(benchmark::kMillisecond);

// What the frame loop pays on every frame where nothing changed.
void BM_PreferencesCommitWithNothingPending(benchmark::State& state)
{
    auto store = Engine::PreferenceStore::OpenInMemory();
    for (auto _ : state)
        benchmark::DoNotOptimize(store->Commit());
}
BENCHMARK(BM_PreferencesCommitWithNothingPending);

}  // namespace
