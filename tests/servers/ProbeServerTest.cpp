/*
 * Checks that the probe endpoint answers GET on its exact path, with or without a query, and
 * refuses other methods and longer paths.
 */
#include "servers/ProbeServer.h"

#include <gtest/gtest.h>

#include "servers/LoopbackServer.h"
#include "tests/servers/Fetch.h"

namespace {

namespace http = ServerTests::http;
using ServerTests::Fetch;

TEST(ProbeServerTest, AnswersGetsOfItsPathOnly)
{
    Servers::LoopbackServer server;
    Servers::ProbeServer probe(server);
    EXPECT_EQ(probe.Url(), server.BaseUrl() + "/probe");
    EXPECT_EQ(Fetch(server, http::verb::get, "/probe").result_int(), 200);
    EXPECT_EQ(Fetch(server, http::verb::get, "/probe?t=1").result_int(), 200);
    EXPECT_EQ(Fetch(server, http::verb::post, "/probe", "{}").result_int(), 405);
    EXPECT_EQ(Fetch(server, http::verb::get, "/probe/more").result_int(), 404);
    // Only the two answered GETs count; the 405 and the 404 do not.
    EXPECT_EQ(probe.HitCount(), 2u);
}

}  // namespace
