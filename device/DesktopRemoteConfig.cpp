/*
 * Fetches parameters from one source shared by all clients: its URL when there is one, otherwise a
 * file in the persistent folder. Each fetch takes a number, and its answer counts only while that
 * number is the pending one. Every branch ends in the same `report` callable, where an empty
 * optional stands for failure.
 */
#include "device/DesktopRemoteConfig.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "device/internal/MainThreadDelay.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "framework/core/Exception.h"
#include "framework/core/json/Json.h"

namespace Device {

namespace {

struct SourceSlot {
    RemoteConfigSource source;
    bool resetRegistered = false;
};

SourceSlot& Slot()
{
    static SourceSlot slot;
    return slot;
}

// A file name of the persistent folder: one plain segment, never a path.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    // With an error code the check returns false on a file system error instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file passes here as an empty string, and `ParseAnswer` then refuses it.
    if (!in.is_open() || in.bad()) return std::nullopt;
    return text;
}

}  // namespace

DesktopRemoteConfig::DesktopRemoteConfig() = default;

DesktopRemoteConfig::~DesktopRemoteConfig() = default;

void DesktopRemoteConfig::SetSource(RemoteConfigSource source)
{
    SourceSlot& slot = Slot();
    slot.source = std::move(source);
    // One shutdown handler per engine run is enough. It replaces the whole slot, which also clears
    // this flag, so the next run registers its own.
    if (!slot.resetRegistered && Engine::IsRunning()) {
        slot.resetRegistered = true;
        Engine::OnShutdown([] { Slot() = SourceSlot(); });
    }
}

RemoteConfigSource DesktopRemoteConfig::Source()
{
    return Slot().source;
}

void DesktopRemoteConfig::Initialize()
{
    Start(1);
}

void DesktopRemoteConfig::FetchRemoteConfig()
{
    // Numbers start at 1, which leaves 0 free for "none pending". If fetch 2 starts while 1 is
    // waiting, answer 1 finds 2 pending and is dropped, and answer 2 is reported.
    const std::uint64_t fetch = ++fetchCount;
    pendingFetch = fetch;
    const RemoteConfigSource source = Source();
    const auto report = GuardOutcome([this, fetch](std::optional<Parameters> answer) {
        if (fetch != pendingFetch) return;  // overtaken by a later fetch
        // Cleared before reporting, so a fetch started from within the report keeps its own
        // pending number.
        pendingFetch = 0;
        ReportFetch(std::move(answer));
    });

    if (!source.url.empty()) {
        Engine::HttpRequest request;
        request.url = source.url;
        // Whole milliseconds, the rest cut off: 2.5 seconds become 2500.
        const auto limit = std::chrono::milliseconds(static_cast<std::int64_t>(source.timeoutSeconds * 1000.0));
        request.timeout = limit;
        request.connectTimeout = limit;
        Engine::Http::Send(std::move(request), [report](const Engine::HttpResponse& response) {
            report(response.Succeeded() ? ParseAnswer(response.body) : std::nullopt);
        });
        return;
    }
    const std::string& folder = Engine::Application::persistentDataPath();
    // The name is joined to the folder below, so a separator or ".." could lead outside it.
    if (folder.empty() || !IsPlainFileName(source.fileName)) {
        internal::RunAfterFrames(1, [report] { report(std::nullopt); });
        return;
    }
    const std::filesystem::path path = std::filesystem::path(folder) / source.fileName;
    // Read on a worker thread, as the SDK would fetch; the outcome comes back through the main-thread queue.
    const bool queued = Engine::Http::RunInBackground([path, report] {
        std::optional<std::string> body = ReadWholeFile(path);
        Engine::Post([report, body = std::move(body)] { report(body ? ParseAnswer(*body) : std::nullopt); });
    });
    // A job that was not queued never reports, so the failure is delivered from here, a frame
    // later like the other early failure.
    if (!queued) internal::RunAfterFrames(1, [report] { report(std::nullopt); });
}

std::optional<DesktopRemoteConfig::Parameters> DesktopRemoteConfig::ParseAnswer(const std::string& body)
{
    // Arrays, bare values and blank bodies are turned away before the parser sees them.
    const std::size_t first = body.find_first_not_of(" \t\r\n");
    if (first == std::string::npos || body[first] != '{') return std::nullopt;
    std::shared_ptr<Halvern::PropertyTree> tree;
    try {
        tree = Halvern::Serialization::Json::Json::GetPropertyTreeFromJson(body);
    } catch (const Halvern::Serialization::Json::InvalidJsonFormatException&) {
        return std::nullopt;
    }
    Parameters answer;
    for (const auto& [key, value] : tree->Properties())
        answer[key] = value->Value();
    // Nested objects stay JSON text: in {"a":"x","b":{"c":"y"}}, a gives x and b gives the text of
    // its object. A name present in both lists ends up with the object.
    for (const auto& [key, subtree] : tree->PropertyTrees())
        answer[key] = Halvern::Serialization::Json::Json::GetJsonFromPropertyTree(*subtree);
    return answer;
}

}  // namespace Device
