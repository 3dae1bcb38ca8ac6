#pragma once

#include <string>

namespace Device {

/// Where the desktop remote-configuration client fetches its parameters: a URL of the outside-server
/// stand-ins when set, else a JSON file in the persistent data folder. The answer is one JSON object of parameter
/// names to values; a value that is not a text (a number, an object) is taken as its JSON text.
struct RemoteConfigSource {
    static constexpr const char* kDefaultFileName = "remote_config.json";  ///< In the persistent data folder.

    std::string url;                          ///< An http or https URL; empty: read `fileName`.
    std::string fileName = kDefaultFileName;  ///< A plain file name (no folders) in the persistent data folder.
    double timeoutSeconds = 5.0;              ///< Real seconds a fetch may take before it fails.
};

}  // namespace Device
