// Cost of the preferences store: a durable set() (one committed WAL transaction with fsync) and a get().
// The store file sits in the system temp folder; run with TMPDIR pointing at the disk to measure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/PrefsStore.h"

namespace {

using tarla::store::PrefsStore;

// A store in a fresh temp folder with `keys` keys already in it, removed when done.
class BenchStore {
public:
    explicit BenchStore(int keys) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarla-prefs-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
        folder_ = pattern;
        PrefsStore::Opened opened = PrefsStore::open(folder_ + "/prefs.sqlite");
        if (!opened.problem.empty()) throw std::runtime_error(opened.problem);
        store_ = std::move(opened.store);
        for (int i = 0; i < keys; ++i) store_->set("setting." + std::to_string(i), i);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    PrefsStore& store() { return *store_; }

private:
    std::string folder_;
    std::unique_ptr<PrefsStore> store_;
};

constexpr int kKeys = 100;

void BM_SetExistingKey(benchmark::State& state) {
    BenchStore bench(kKeys);
    int value = 0;
    for (auto _ : state) {
        if (!bench.store().set("setting.42", ++value)) state.SkipWithError(bench.store().lastError().c_str());
    }
}
BENCHMARK(BM_SetExistingKey)->UseRealTime();

void BM_SetNewKey(benchmark::State& state) {
    BenchStore bench(kKeys);
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string key = "new." + std::to_string(++value);
        state.ResumeTiming();
        if (!bench.store().set(key, value)) state.SkipWithError(bench.store().lastError().c_str());
    }
}
BENCHMARK(BM_SetNewKey)->UseRealTime();

void BM_GetPresentKey(benchmark::State& state) {
    BenchStore bench(kKeys);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().get("setting.42"));
}
BENCHMARK(BM_GetPresentKey);

void BM_GetAbsentKey(benchmark::State& state) {
    BenchStore bench(kKeys);
    for (auto _ : state) benchmark::DoNotOptimize(bench.store().get("never.set"));
}
BENCHMARK(BM_GetAbsentKey);

void BM_Open(benchmark::State& state) {
    BenchStore bench(kKeys);
    const std::string path = bench.store().path();
    for (auto _ : state) benchmark::DoNotOptimize(PrefsStore::open(path));
}
BENCHMARK(BM_Open)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
