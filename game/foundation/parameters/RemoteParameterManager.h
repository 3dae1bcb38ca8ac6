#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/InstanceSlot.h"

namespace Game {

// Remote parameters
// =================
//
// The game's feature switches and tuning numbers: a list of typed records on the manager of the persistent game
// scene, each with the id game code asks for, the remote-configuration key it is fed from and a default. Once
// remote configuration is ready every record takes its remote value; a record whose key is not present yet asks
// again every second of real time until it is. A remote text that does not parse, and a FLOAT or INT that is
// negative, NaN, Infinity or beyond the float range (logged as a warning), leave the record as it is and end its
// retries. Game code reads a record through `GetConfig` at every use,
// since a value may change once remote configuration arrives.
//
// The records are authored in content/ ("Game/remoteParameters") and handed to the manager by the game-scene
// builder through `LoadRecords`. Main thread.

/// Holds the typed remote parameters and feeds them from remote configuration.
class RemoteParameterManager final : public Engine::Behaviour {
public:
    /// Which value field of a record is used.
    enum class ConfigType { STRING, FLOAT, BOOL, INT };

    /// One remote parameter. The value fields hold the authored default until a remote value replaces it.
    struct RemoteParamterConfig {
        std::string id;                              ///< The id game code asks for.
        std::string firebaseId;                      ///< The remote-configuration key.
        ConfigType configType = ConfigType::STRING;  ///< Which value field is used.
        std::string stringValue;                     ///< The value of a STRING record.
        float floatValue = 0;                        ///< The value of a FLOAT record.
        int intValue = 0;                            ///< The value of an INT record.
        bool boolValue = false;                      ///< The value of a BOOL record.

        /// Take the remote value of `firebaseId` into the field of `configType`, the current value serving as
        /// default; return whether the key was present (a text that does not parse counts as present).
        bool FetchValue();
    };

    /// The resource path of the authored records.
    static constexpr std::string_view kRecordsResource = "Game/remoteParameters";
    /// Starts the error line of an id without a record; the id follows.
    static constexpr std::string_view kMissingRecord = "Could not find a remote parameter with ID: ";

    std::vector<RemoteParamterConfig> remoteParameters;  ///< The records, in fetch order; set by the scene builder.

    /// The manager of the loaded game scene, or none.
    static inline Engine::InstanceSlot<RemoteParameterManager> instance;

    /// Return the first record of the current manager whose `id` equals `ID`. Without one (or without a manager)
    /// log the error line with the id and return the one shared neutral record (false, 0, 0.0, ""), so a reader
    /// that reads a field at once never fails.
    [[nodiscard]] static const RemoteParamterConfig& GetConfig(const std::string& ID);
    /// Fetch every record, in list order.
    void GetRemoteParameters();

    /// Return the records authored at `resource` (a JSON array of records whose value field is named after its
    /// type). A missing or malformed resource is logged and gives no records; a malformed record is logged and
    /// skipped.
    [[nodiscard]] static std::vector<RemoteParamterConfig> LoadRecords(std::string_view resource = kRecordsResource);

protected:
    /// Publish the instance; fetch now when remote configuration is ready, else once it is fetched.
    void Awake() override;

private:
    // Fetch one record, and again every second while its key is absent.
    void FetchRecord(std::size_t index);
};

}  // namespace Game
