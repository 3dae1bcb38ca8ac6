// JSON text <-> property tree against nlohmann-json on the same bytes: a configuration-like document of about
// 1 MB (nested objects, arrays, numbers, booleans, null and strings with escapes and non-ASCII text). Then the
// object mapper on top: a list of 10,000 small records written to text and read back.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/CoreTypes.h"
#include "framework/core/PropertyTree.h"
#include "framework/core/json/Json.h"
#include "framework/core/json/JsonParser.h"
#include "framework/core/reflection/ReflectionUtility.h"

namespace {

using Halvern::Serialization::Json::JsonParser;

constexpr std::size_t kDocumentBytes = 1 << 20;

// A fixed-seed generator, so every run measures the same document.
class Lcg {
public:
    std::uint32_t Next()
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
    std::uint32_t Below(std::uint32_t bound) { return Next() % bound; }

private:
    std::uint64_t state = 0x5eed;
};

void AppendText(std::string& out, Lcg& random)
{
    static constexpr const char* kPieces[] = {"Halvern.Assets.AssetsService, halvern_core",
                                              "https://example.invalid/assets/",
                                              R"(say \"hi\")",
                                              R"(C:\\data\\cache)",
                                              R"(line\nbreak\ttab)",
                                              "caf\\u00e9 \\u2028 sep",
                                              "\xE2\x9C\x93 checked \xF0\x9F\x83\x8F",
                                              "plain value",
                                              "",
                                              "/slash/path"};
    out += '"';
    out += kPieces[random.Below(std::size(kPieces))];
    out += std::to_string(random.Below(1000));
    out += '"';
}

void AppendNumber(std::string& out, Lcg& random)
{
    switch (random.Below(4)) {
        case 0:
            out += std::to_string(random.Below(100000));
            break;
        case 1:
            out += "-" + std::to_string(random.Below(500)) + "." + std::to_string(random.Below(1000));
            break;
        case 2:
            out += std::to_string(random.Below(9) + 1) + "." + std::to_string(random.Below(100)) + "e" +
                   std::to_string(random.Below(20));
            break;
        default:
            out += "0";
            break;
    }
}

void AppendNode(std::string& out, Lcg& random, int depth)
{
    out += "{\"id\":";
    out += std::to_string(random.Next());
    out += ",\"name\":";
    AppendText(out, random);
    out += ",\"enabled\":";
    out += random.Below(2) != 0 ? "true" : "false";
    out += ",\"weight\":";
    AppendNumber(out, random);
    out += ",\"fallback\":null,\"tags\":[";
    for (std::uint32_t i = 0, n = random.Below(5); i < n; ++i) {
        if (i > 0) out += ',';
        AppendText(out, random);
    }
    out += "],\"limits\":{\"min\":";
    AppendNumber(out, random);
    out += ",\"max\":";
    AppendNumber(out, random);
    out += ",\"steps\":[";
    for (std::uint32_t i = 0, n = random.Below(6); i < n; ++i) {
        if (i > 0) out += ',';
        AppendNumber(out, random);
    }
    out += "]}";
    if (depth < 4) {
        out += ",\"children\":[";
        for (std::uint32_t i = 0, n = random.Below(4); i < n; ++i) {
            if (i > 0) out += ',';
            AppendNode(out, random, depth + 1);
        }
        out += ']';
    }
    out += '}';
}

const std::string& Document()
{
    static const std::string document = [] {
        Lcg random;
        std::string text = R"({"diagnostics":{"throwExceptions":"true"},"nodes":{)";
        for (int i = 0; text.size() < kDocumentBytes; ++i) {
            if (i > 0) text += ',';
            text += "\"node" + std::to_string(i) + "\":";
            AppendNode(text, random, 0);
        }
        text += "}}";
        return text;
    }();
    return document;
}

void HalvernParse(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state) {
        std::shared_ptr<Halvern::PropertyTree> tree = JsonParser::ParseJsonToPropertyTree(text);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(HalvernParse)->Unit(benchmark::kMillisecond);

void NlohmannParse(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(NlohmannParse)->Unit(benchmark::kMillisecond);

void HalvernWrite(benchmark::State& state)
{
    const auto tree = JsonParser::ParseJsonToPropertyTree(Document());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = JsonParser::GetJsonFromPropertyTree(*tree);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(HalvernWrite)->Unit(benchmark::kMillisecond);

void NlohmannWrite(benchmark::State& state)
{
    const nlohmann::json tree = nlohmann::json::parse(Document());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = tree.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(NlohmannWrite)->Unit(benchmark::kMillisecond);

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
        Lcg random;
        BenchCatalog made;
        for (int i = 0; i < kItems; ++i) {
            auto item = std::make_shared<BenchItem>();
            item->id = i;
            item->name = "item " + std::to_string(random.Below(100000));
            item->weight = random.Below(100000) / 64.0;
            item->enabled = random.Below(2) != 0;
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
        std::string text = Halvern::Serialization::Json::Json::SerializeToString(catalog);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ObjectWrite)->Unit(benchmark::kMillisecond);

void ObjectRead(benchmark::State& state)
{
    const std::string text = Halvern::Serialization::Json::Json::SerializeToString(Catalog());
    for (auto _ : state) {
        auto catalog = Halvern::Serialization::Json::Json::DeserializeFromString<BenchCatalog>(text);
        benchmark::DoNotOptimize(catalog.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ObjectRead)->Unit(benchmark::kMillisecond);

}  // namespace
