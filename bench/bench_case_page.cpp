// Decoding one reply body that holds a page of 20 full case details and
// reading it into records, as the client does (decoding on a worker, reading
// on the UI thread).
#include "model/entity/case_info_detail.h"
#include "model/entity/json_fields.h"
#include "net/api/parse_json.h"
#include "net/api/response_data.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string readBody()
{
    // CHENGXI_BENCH_DATA has to be a string literal set by the build, since it is joined to the
    // file name at compile time.
    std::ifstream file(CHENGXI_BENCH_DATA "/case_detail_page.json", std::ios::binary);
    if (!file)
        throw std::runtime_error("case_detail_page.json is missing");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string &body()
{
    // Read once, on the first call, and kept for the whole run. The benchmarks call body() before
    // their loops, so file access is never timed.
    static const std::string text = readBody();
    return text;
}

// Takes the reply by value and moves it into the envelope, so a caller that still needs its Json
// has to pass a copy.
QList<CaseInfoDetail> readPage(Json reply)
{
    const ResponseData envelope = ResponseData::fromJson(std::move(reply));
    return JsonFields::readList<CaseInfoDetail>(JsonTransformUtil::transformListFromContent(envelope.payload()));
}

void decodeAndRead(benchmark::State &state)
{
    const std::string &text = body();
    for (auto _ : state) {
        auto page = readPage(decodeJson(text));
        benchmark::DoNotOptimize(page);
    }
    // Iterations times body size gives the throughput in bytes per second, which makes the
    // decoders comparable whatever the size of the file.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void decodeOnly(benchmark::State &state)
{
    const std::string &text = body();
    for (auto _ : state) {
        Json reply = decodeJson(text);
        // Keeps the optimizer from dropping a result that nothing else uses.
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The library's own parse of the same text, for comparison.
void libraryDecodeOnly(benchmark::State &state)
{
    const std::string &text = body();
    for (auto _ : state) {
        Json reply = Json::parse(text);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void readOnly(benchmark::State &state)
{
    const Json reply = decodeJson(body());
    for (auto _ : state) {
        // readPage() consumes its argument, so each iteration needs a fresh copy of the decoded
        // reply. Copying it with the clock paused leaves only the reading in the figure.
        state.PauseTiming();
        Json copy = reply;
        state.ResumeTiming();
        auto page = readPage(std::move(copy));
        benchmark::DoNotOptimize(page);
    }
}

} // namespace

BENCHMARK(decodeAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(decodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(readOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(libraryDecodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
