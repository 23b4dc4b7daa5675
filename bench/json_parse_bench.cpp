// Parse time of one flat JSON object of n members, the shape of a hostile native answer,
// against its size: engine::Json is expected to grow linearly (BigO close to O(N), the
// time per byte flat from 1,000 to 64,000 members); the library's own insertion-ordered
// map, which the game used before, grows quadratically and is kept here as the baseline.
//   tidyshelf-bench --benchmark_filter=JsonParse
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/json.h"

namespace {

std::string ObjectOf(std::int64_t members) {
    std::string text = "{";
    for (std::int64_t i = 0; i < members; ++i) {
        if (i) text += ',';
        text += "\"member" + std::to_string(i) + "\":\"v\"";
    }
    return text + "}";
}

template <class Json>
void JsonParse(benchmark::State& state) {
    const std::string text = ObjectOf(state.range(0));
    for (auto _ : state) {
        Json parsed = Json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(JsonParse<engine::Json>)->Apply(Sizes)->Complexity(benchmark::oN);
BENCHMARK(JsonParse<nlohmann::ordered_json>)->Apply(Sizes)->Complexity(benchmark::oNSquared);
