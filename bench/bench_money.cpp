/*
 * Times Money parsing and SQL formatting together as one figure.
 */
#include "base/money.h"

#include <benchmark/benchmark.h>

static void BM_MoneyParseFormat(benchmark::State &state) {
    for (auto _ : state) {
        auto m = Money::parse("1234567.8912");
        // Keeps the unused result from being optimised away.
        benchmark::DoNotOptimize(m->to_sql());
    }
}
BENCHMARK(BM_MoneyParseFormat);
BENCHMARK_MAIN();
