// JSON text <-> property tree beside the libraries a user would pick instead, on the same bytes in the same run:
// RapidJSON (DOM, default flags), nlohmann-json and simdjson (DOM for parsing, on-demand for the typed read, each
// walking every value so it does the whole work). Three documents (JsonDocuments.h): configuration-shaped, many
// small objects with Unicode strings, and a long array of numbers, which is also read typed into a
// std::vector<double>. Trees are destroyed inside the timed work, as they are by every peer. Writing compares ours
// with nlohmann's dump and RapidJSON's Writer. At exit a table gives each of our times over the peer's (above 1:
// slower than the peer): the median of the iterations in CPU time of the benchmark's thread, the lowest of five
// rounds that alternate the order of the libraries. Then the object mapper on top: 10,000 small records
// written and read back.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "bench/framework/core/JsonDocuments.h"
#include "framework/core/CoreTypes.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonParser.h"
#include "framework/core/reflection/ReflectionUtility.h"

namespace {

using Halvern::Bench::JsonDocuments;
using Halvern::Serialization::Json::Json;
using Halvern::Serialization::Json::JsonParser;

enum class Library { Ours, RapidJson, Nlohmann, Simdjson };
constexpr std::array<const char*, 4> kLibraryNames = {"Halvern", "RapidJson", "Nlohmann", "Simdjson"};

/// A row of the ratio table: one piece of work on one document.
struct Work {
    const char* name;                  ///< Benchmark name prefix, and the row's label.
    const std::string& (*document)();  ///< The text it reads, or parses once to get the tree it writes.
};

constexpr std::array<Work, 7> kWork = {
    Work{"Parse/Config", &JsonDocuments::Config},   Work{"Parse/SmallObjects", &JsonDocuments::SmallObjects},
    Work{"Parse/Numbers", &JsonDocuments::Numbers}, Work{"ReadDoubles/Numbers", &JsonDocuments::Numbers},
    Work{"Write/Config", &JsonDocuments::Config},   Work{"Write/SmallObjects", &JsonDocuments::SmallObjects},
    Work{"Write/Numbers", &JsonDocuments::Numbers}};

/// Median time per iteration of every (work, library) that ran, printed as ratios when the process ends.
class RatioTable {
public:
    /// Keep the lowest median of the rounds and repetitions: a busy machine only ever adds time.
    void Record(std::size_t work, Library library, double seconds)
    {
        std::optional<double>& kept = medians[work][static_cast<std::size_t>(library)];
        if (!kept || seconds < *kept) kept = seconds;
    }

    ~RatioTable()
    {
        std::printf("\nJSON: our median time / the peer's (above 1: slower than the peer)\n");
        std::printf("%-22s %10s %10s %10s %10s\n", "work", "ours (ms)", "RapidJSON", "nlohmann", "simdjson");
        for (std::size_t work = 0; work < kWork.size(); ++work) {
            const std::optional<double> ours = medians[work][0];
            if (!ours) continue;
            std::printf("%-22s %10.2f", kWork[work].name, *ours * 1e3);
            for (std::size_t peer = 1; peer < kLibraryNames.size(); ++peer) {
                if (const std::optional<double> theirs = medians[work][peer]) {
                    std::printf(" %9.2fx", *ours / *theirs);
                } else {
                    std::printf(" %10s", "-");
                }
            }
            std::printf("\n");
        }
        std::fflush(stdout);
    }

private:
    std::array<std::array<std::optional<double>, kLibraryNames.size()>, kWork.size()> medians;
};

RatioTable& Table()
{
    static RatioTable table;
    return table;
}

// The CPU time this thread has used, in seconds: other processes on the machine take turns on the cores, and wall
// time would count their turns too.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr double kWarmUpSeconds = 0.1;  // thread CPU time

// Time each iteration of `work` on its own, so the table can use the median: the machine disturbs single
// iterations, not the middle of them.
void Measure(benchmark::State& state, std::size_t row, Library library, std::size_t bytes,
             const std::function<void()>& work)
{
    // Warm up first, untimed: the heap grows to what the work needs and the caches hold its code, so the library
    // that runs first in a process, or right after another, is not the one that pays for it.
    for (const double begin = ThreadSeconds(); ThreadSeconds() - begin < kWarmUpSeconds;)
        work();
    std::vector<double> seconds;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        work();
        seconds.push_back(ThreadSeconds() - start);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    if (seconds.empty()) return;
    std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2), seconds.end());
    Table().Record(row, library, seconds[seconds.size() / 2]);
}

const simdjson::padded_string& Padded(const std::string& text)
{
    static std::vector<std::pair<const std::string*, std::unique_ptr<simdjson::padded_string>>> copies;
    for (const auto& [source, copy] : copies) {
        if (source == &text) return *copy;
    }
    copies.emplace_back(&text, std::make_unique<simdjson::padded_string>(text));
    return *copies.back().second;
}

// Visit every value of a simdjson DOM element, so the peer hands out what a tree user reads.
std::size_t CountValues(simdjson::dom::element element)
{
    std::size_t count = 1;
    if (element.is_array()) {
        for (simdjson::dom::element item : element.get_array())
            count += CountValues(item);
    } else if (element.is_object()) {
        for (simdjson::dom::key_value_pair field : element.get_object()) {
            benchmark::DoNotOptimize(field.key.data());
            count += CountValues(field.value);
        }
    }
    return count;
}

/* PARSE */

void ParseOurs(benchmark::State& state, std::size_t row)
{
    const std::string& text = kWork[row].document();
    Measure(state, row, Library::Ours, text.size(), [&] {
        std::shared_ptr<Halvern::PropertyTree> tree = JsonParser::ParseJsonToPropertyTree(text);
        benchmark::DoNotOptimize(tree.get());
    });
}

void ParseRapidJson(benchmark::State& state, std::size_t row)
{
    const std::string& text = kWork[row].document();
    Measure(state, row, Library::RapidJson, text.size(), [&] {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        if (document.HasParseError()) state.SkipWithError("RapidJSON refused the document");
        benchmark::DoNotOptimize(&document);
    });
}

void ParseNlohmann(benchmark::State& state, std::size_t row)
{
    const std::string& text = kWork[row].document();
    Measure(state, row, Library::Nlohmann, text.size(), [&] {
        nlohmann::json document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(&document);
    });
}

void ParseSimdjson(benchmark::State& state, std::size_t row)
{
    const simdjson::padded_string& text = Padded(kWork[row].document());
    simdjson::dom::parser parser;  // reused across iterations, as simdjson is meant to be used
    Measure(state, row, Library::Simdjson, text.size(), [&] {
        simdjson::dom::element root;
        if (parser.parse(text).get(root) != simdjson::SUCCESS) state.SkipWithError("simdjson refused the document");
        benchmark::DoNotOptimize(CountValues(root));
    });
}

/* TYPED READ */

void ReadDoublesOurs(benchmark::State& state, std::size_t row)
{
    const std::string& text = kWork[row].document();
    Measure(state, row, Library::Ours, text.size(), [&] {
        std::vector<double> numbers = Json::DeserializeFromString<std::vector<double>>(text);
        if (numbers.empty()) state.SkipWithError("no numbers read");
        benchmark::DoNotOptimize(numbers.data());
    });
}

void ReadDoublesRapidJson(benchmark::State& state, std::size_t row)
{
    const std::string& text = kWork[row].document();
    Measure(state, row, Library::RapidJson, text.size(), [&] {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        std::vector<double> numbers;
        numbers.reserve(document.Size());
        for (const rapidjson::Value& item : document.GetArray())
            numbers.push_back(item.GetDouble());
        benchmark::DoNotOptimize(numbers.data());
    });
}

void ReadDoublesNlohmann(benchmark::State& state, std::size_t row)
{
    const std::string& text = kWork[row].document();
    Measure(state, row, Library::Nlohmann, text.size(), [&] {
        std::vector<double> numbers = nlohmann::json::parse(text).get<std::vector<double>>();
        benchmark::DoNotOptimize(numbers.data());
    });
}

void ReadDoublesSimdjson(benchmark::State& state, std::size_t row)
{
    const simdjson::padded_string& text = Padded(kWork[row].document());
    simdjson::ondemand::parser parser;
    Measure(state, row, Library::Simdjson, text.size(), [&] {
        std::vector<double> numbers;
        simdjson::ondemand::document document = parser.iterate(text);
        for (simdjson::ondemand::value item : document.get_array())
            numbers.push_back(item.get_double());
        benchmark::DoNotOptimize(numbers.data());
    });
}

/* WRITE */

void WriteOurs(benchmark::State& state, std::size_t row)
{
    const std::shared_ptr<Halvern::PropertyTree> tree = JsonParser::ParseJsonToPropertyTree(kWork[row].document());
    std::size_t bytes = JsonParser::GetJsonFromPropertyTree(*tree).size();
    Measure(state, row, Library::Ours, bytes, [&] {
        std::string text = JsonParser::GetJsonFromPropertyTree(*tree);
        benchmark::DoNotOptimize(text.data());
    });
}

void WriteRapidJson(benchmark::State& state, std::size_t row)
{
    rapidjson::Document document;
    document.Parse(kWork[row].document().data(), kWork[row].document().size());
    Measure(state, row, Library::RapidJson, kWork[row].document().size(), [&] {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    });
}

void WriteNlohmann(benchmark::State& state, std::size_t row)
{
    const nlohmann::json document = nlohmann::json::parse(kWork[row].document());
    Measure(state, row, Library::Nlohmann, kWork[row].document().size(), [&] {
        std::string text = document.dump();
        benchmark::DoNotOptimize(text.data());
    });
}

using Runner = void (*)(benchmark::State&, std::size_t);

void Register(std::size_t row, Library library, Runner runner, int round)
{
    const std::string name = std::string(kWork[row].name) + "/" + kLibraryNames[static_cast<std::size_t>(library)] +
                             "/" + std::to_string(round);
    benchmark::RegisterBenchmark(name.c_str(), [runner, row](benchmark::State& state) {
        runner(state, row);
    })->Unit(benchmark::kMillisecond);
}

// Rounds of every piece of work, ours first in one round and last in the next, so that a busy spell of the machine
// or the heap one library leaves behind falls on all libraries alike; the table keeps each one's best round.
constexpr int kRounds = 5;

const bool kRegistered = [] {
    static_cast<void>(Table());  // made before any benchmark, so it is destroyed (and printed) after them
    for (int round = 1; round <= kRounds; ++round) {
        for (std::size_t row = 0; row < kWork.size(); ++row) {
            const std::string name = kWork[row].name;
            std::vector<std::pair<Library, Runner>> runners;
            if (name.starts_with("Parse/")) {
                runners = {{Library::RapidJson, &ParseRapidJson},
                           {Library::Nlohmann, &ParseNlohmann},
                           {Library::Simdjson, &ParseSimdjson},
                           {Library::Ours, &ParseOurs}};
            } else if (name.starts_with("ReadDoubles/")) {
                runners = {{Library::RapidJson, &ReadDoublesRapidJson},
                           {Library::Nlohmann, &ReadDoublesNlohmann},
                           {Library::Simdjson, &ReadDoublesSimdjson},
                           {Library::Ours, &ReadDoublesOurs}};
            } else {
                runners = {{Library::RapidJson, &WriteRapidJson},
                           {Library::Nlohmann, &WriteNlohmann},
                           {Library::Ours, &WriteOurs}};
            }
            if (round % 2 == 0) std::rotate(runners.rbegin(), runners.rbegin() + 1, runners.rend());
            for (const auto& [library, runner] : runners)
                Register(row, library, runner, round);
        }
    }
    return true;
}();

/* OBJECTS */

class BenchItem : public Halvern::Object {
    HALVERN_OBJECT(BenchItem)
    std::int32_t id = 0;
    std::string name;
    double weight = 0;
    bool enabled = false;
};

class BenchCatalog : public Halvern::Object {
    HALVERN_OBJECT(BenchCatalog)
    std::vector<std::shared_ptr<BenchItem>> items;
};

constexpr int kItems = 10'000;

const BenchCatalog& Catalog()
{
    static const BenchCatalog catalog = [] {
        Halvern::RegisterCoreTypes();
        Halvern::Utility::ReflectionUtility::RegisterModule("json_bench", [](Halvern::TypeRegistrar& types) {
            types.Add<BenchItem>("Halvern.Bench.BenchItem")
                .Field("id", &BenchItem::id)
                .Field("name", &BenchItem::name)
                .Field("weight", &BenchItem::weight)
                .Field("enabled", &BenchItem::enabled);
            types.Add<BenchCatalog>("Halvern.Bench.BenchCatalog").Field("items", &BenchCatalog::items);
        });
        BenchCatalog made;
        std::uint64_t state = 0x5eed;
        const auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<std::uint32_t>(state >> 33);
        };
        for (int i = 0; i < kItems; ++i) {
            auto item = std::make_shared<BenchItem>();
            item->id = i;
            item->name = "item " + std::to_string(next() % 100000);
            item->weight = (next() % 100000) / 64.0;
            item->enabled = next() % 2 != 0;
            made.items.push_back(std::move(item));
        }
        return made;
    }();
    return catalog;
}

void ObjectWrite(benchmark::State& state)
{
    const BenchCatalog& catalog = Catalog();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Json::SerializeToString(catalog);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ObjectWrite)->Unit(benchmark::kMillisecond);

void ObjectRead(benchmark::State& state)
{
    const std::string text = Json::SerializeToString(Catalog());
    for (auto _ : state) {
        auto catalog = Json::DeserializeFromString<BenchCatalog>(text);
        benchmark::DoNotOptimize(catalog.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ObjectRead)->Unit(benchmark::kMillisecond);

}  // namespace
