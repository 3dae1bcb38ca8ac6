#include "game/foundation/parameters/RemoteParameterManager.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/runtime/NumberText.h"
#include "framework/core/PropertyTree.h"
#include "game/foundation/internal/JsonResource.h"
#include "game/foundation/scheduler/CInvoker.h"
#include "game/foundation/studio/RemoteConfigManager.h"

namespace Game {

namespace {

using DroskRemoteConfig::RemoteConfigManager;
using Record = RemoteParameterManager::RemoteParamterConfig;
using ConfigType = RemoteParameterManager::ConfigType;

constexpr double kRetrySeconds = 1.0;  // real time between reads of a key that is not present yet

// Why a present remote text cannot serve as a tuning number of the game, or null when it can. None of them may be
// negative, and NaN, Infinity or a number beyond the float range is no value to keep either; a text that is no
// number at all is left to the front, which answers the default for it.
const char* Unusable(const std::string& text)
{
    const std::optional<double> number = Engine::NumberText::TryParseDouble(text);
    if (!number) return nullptr;
    if (!std::isfinite(*number) || std::abs(*number) > std::numeric_limits<float>::max()) {
        return "is not a finite number";
    }
    return *number < 0 ? "is negative" : nullptr;
}

// Take the remote value of the record's key into `field`, the field's value serving as default; return whether the
// key was present. A number the game cannot use leaves the field as it is, with a warning naming the record.
template <class T>
bool Take(const Record& record, T& field)
{
    const auto remote = RemoteConfigManager::GetParameter(record.firebaseId, field);
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
        if (remote.found) {
            const std::string text = RemoteConfigManager::GetRemoteParameter(record.firebaseId).value;
            if (const char* why = Unusable(text)) {
                Engine::Debug::LogWarning("Remote parameter " + record.id + " keeps its value: the remote value " +
                                          text + " " + why + ".");
                return true;
            }
        }
    }
    field = remote.value;
    return remote.found;
}

std::optional<ConfigType> TypeNamed(const std::string& name)
{
    if (name == "STRING") return ConfigType::STRING;
    if (name == "FLOAT") return ConfigType::FLOAT;
    if (name == "BOOL") return ConfigType::BOOL;
    if (name == "INT") return ConfigType::INT;
    return std::nullopt;
}

using internal::RecordText;

// Read one authored record; none (with the reason) when it is not a whole record.
std::optional<Record> ReadRecord(const Halvern::PropertyTree& tree, std::string& why)
{
    Record record;
    const auto id = RecordText(tree, "id");
    const auto type = TypeNamed(RecordText(tree, "configType").value_or(""));
    if (!id || id->empty()) {
        why = "it has no id";
        return std::nullopt;
    }
    record.id = *id;
    record.firebaseId = RecordText(tree, "firebaseId").value_or(*id);
    if (!type) {
        why = record.id + " has no configType of STRING, FLOAT, BOOL or INT";
        return std::nullopt;
    }
    record.configType = *type;
    record.stringValue = RecordText(tree, "stringValue").value_or("");
    const auto number = RecordText(tree, "floatValue");
    const auto whole = RecordText(tree, "intValue");
    const auto flag = RecordText(tree, "boolValue");
    const std::optional<float> floatValue = number ? Engine::NumberText::TryParseFloat(*number) : 0.0f;
    const std::optional<int> intValue = whole ? Engine::NumberText::TryParseInt32(*whole) : 0;
    if (!floatValue || !std::isfinite(*floatValue) || !intValue || (flag && *flag != "true" && *flag != "false")) {
        why = record.id + " has a value that is not of its field's type";
        return std::nullopt;
    }
    record.floatValue = *floatValue;
    record.intValue = *intValue;
    record.boolValue = flag && *flag == "true";
    return record;
}

}  // namespace

bool RemoteParameterManager::RemoteParamterConfig::FetchValue()
{
    switch (configType) {
        case ConfigType::STRING:
            return Take(*this, stringValue);
        case ConfigType::FLOAT:
            return Take(*this, floatValue);
        case ConfigType::BOOL:
            return Take(*this, boolValue);
        case ConfigType::INT:
            return Take(*this, intValue);
    }
    return false;
}

const RemoteParameterManager::RemoteParamterConfig& RemoteParameterManager::GetConfig(const std::string& ID)
{
    static const RemoteParamterConfig kNeutral;
    if (const RemoteParameterManager* manager = instance.Get()) {
        for (const RemoteParamterConfig& record : manager->remoteParameters) {
            if (record.id == ID) return record;
        }
    }
    Engine::Debug::LogError(std::string(kMissingRecord) + ID);
    return kNeutral;
}

void RemoteParameterManager::Awake()
{
    instance = *this;
    if (RemoteConfigManager::IsRemoteConfigReady()) {
        GetRemoteParameters();
    } else {
        RemoteConfigManager::onRemoteConfigFetched().Connect(*this, [this] { GetRemoteParameters(); });
    }
}

void RemoteParameterManager::GetRemoteParameters()
{
    for (std::size_t index = 0; index < remoteParameters.size(); ++index)
        FetchRecord(index);
}

void RemoteParameterManager::FetchRecord(std::size_t index)
{
    if (index >= remoteParameters.size() || remoteParameters[index].FetchValue()) return;
    CInvoker::InvokeDelayed(
        [self = Engine::Ref<RemoteParameterManager>(*this), index] {
            if (RemoteParameterManager* manager = self.Get()) manager->FetchRecord(index);
        },
        kRetrySeconds, "");
}

std::vector<RemoteParameterManager::RemoteParamterConfig> RemoteParameterManager::LoadRecords(std::string_view resource)
{
    const std::string path(resource);
    const std::shared_ptr<Halvern::PropertyTree> tree = internal::LoadJsonArray(resource, "Remote parameter records");
    if (!tree) return {};
    std::vector<RemoteParamterConfig> records;
    for (const auto& [key, recordTree] : tree->PropertyTrees()) {
        std::string why;
        if (std::optional<RemoteParamterConfig> record = ReadRecord(*recordTree, why)) {
            records.push_back(std::move(*record));
        } else {
            Engine::Debug::LogError("Remote parameter record " + key + " of " + path + " skipped: " + why + ".");
        }
    }
    return records;
}

}  // namespace Game
