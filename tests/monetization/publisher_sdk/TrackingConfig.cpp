/*
 * Builds the configuration node that points the SDK's impression and probe addresses at a loopback
 * server, either as text to append to other nodes or parsed into a configuration of its own.
 */
#include "tests/monetization/publisher_sdk/TrackingConfig.h"

#include "framework/core/PropertyTree.h"
#include "framework/core/json/Json.h"
#include "servers/ProbeServer.h"

namespace LxTests {

std::string TrackingNode(const Servers::LoopbackServer& server)
{
    return R"(,"LxSDK.Tracking":{"impressionServerUrl":")" + server.Url("/") + R"(","connectivityProbeUrl":")" +
           server.Url(Servers::ProbeServer::kPath) + R"("})";
}

std::shared_ptr<Halvern::Config::Config> TrackingConfig(const Servers::LoopbackServer& server)
{
    // Dropping the first character removes the leading comma, which would be invalid right after
    // the opening brace.
    const std::shared_ptr<Halvern::PropertyTree> parsed =
        Halvern::Serialization::Json::Json::GetPropertyTreeFromJson("{" + TrackingNode(server).substr(1) + "}");
    return std::make_shared<Halvern::Config::Config>(*parsed);
}

}  // namespace LxTests
