// JSON text <-> property tree against nlohmann-json on the same bytes: a configuration-like document of about
// 1 MB (nested objects, arrays, numbers, booleans, null and strings with escapes and non-ASCII text).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/core/PropertyTree.h"
#include "framework/core/json/JsonParser.h"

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

}  // namespace
