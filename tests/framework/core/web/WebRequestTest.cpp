/*
 * Sends web requests to a loopback server and compares what the server recorded with what the
 * caller was told. A test scripts a reply, creates a request and passes it to SendAndWait, which
 * lists the raised events in `raised` and keeps the response in `answer`. The frames that
 * SendAndWait runs also invoke the callbacks waiting for the main thread, so events arrive while
 * the engine is stepping. The last test needs no server and checks the lookup of restricted header
 * names.
 */
#include "framework/core/web/WebRequest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/core/json/JsonPayload.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/core/web/JsonRequestPayload.h"
#include "framework/core/web/UrlEncodedPayload.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Halvern::Utility::ThreadUtility;
using Halvern::Web::WebRequest;
using Halvern::Web::WebResponse;
using Servers::HttpReply;

class WebRequestTest : public Engine::LoopbackServerTest {
protected:
    WebRequestTest()
    {
        ThreadUtility::InstallEngineHooks();
        // Callbacks queued for the main thread are run in the Update phase, so a test has to step
        // the engine to receive them.
        Engine::AddSystem(Engine::FramePhase::Update, [] { ThreadUtility::InvokeAwaitingCallbacks(); });
        engine.Step();
    }

    // Send on the main thread's terms and wait for the callback; record the order of everything it raised.
    void SendAndWait(const std::shared_ptr<WebRequest>& request)
    {
        // The dispatch mode and the handlers are set before Send, because an answer may come at
        // any time after it.
        request->SetDispatchEventsInMainThread(true);
        request->Succeeded.Connect([this](const WebResponse&) { Record("Succeeded"); });
        request->Failed.Connect([this](const WebResponse&) { Record("Failed"); });
        request->Executed.Connect([this](const WebResponse&) { Record("Executed"); });
        request->Send([this](const WebResponse& response) {
            Record("Callback");
            // Copied so that the test can read the response after the callback has returned.
            // Filling it also ends the wait below.
            answer = response;
        });
        ASSERT_TRUE(engine.RunUntilWorkers([&] { return answer.has_value(); }));
        // Two more frames give a late or repeated event the chance to appear in `raised`, so the
        // exact comparisons in the tests also show that nothing was raised twice.
        engine.StepFrames(2);
    }

    void Record(const std::string& event)
    {
        // Once one event arrives off the main thread the flag stays false, whatever follows.
        onMainThread = onMainThread && Engine::IsMainThread();
        raised.push_back(event);
    }

    std::vector<std::string> raised;
    std::optional<WebResponse> answer;
    bool onMainThread = true;
};

TEST_F(WebRequestTest, QueryPayloadGoesIntoTheUrlAndTheAnswerIsDeliveredInOrder)
{
    HttpReply reply = HttpReply::Text(200, "[1,2]", "application/json");
    reply.headers.emplace_back("X-Queue-Length", "2");
    server.Script("/api/queue", reply);
    auto request = WebRequest::Create(
        server.Url("/api/queue"), std::make_shared<Halvern::Web::UrlEncodedPayload>(
                                      Halvern::Web::UrlEncodedPayload::CreateFromDictionary({{"app", "card haul"}})));
    EXPECT_EQ(request->FullUrl(), server.Url("/api/queue?app=card%20haul"));
    // There is no response before the send, so the lookup is empty. After it the same header is
    // found, even under a lower-case name.
    EXPECT_EQ(request->GetResponseHeader("X-Queue-Length"), std::nullopt);
    SendAndWait(request);

    // The event for the outcome comes first, then the one raised for success and failure alike,
    // and the callback passed to Send comes last.
    EXPECT_EQ(raised, (std::vector<std::string>{"Succeeded", "Executed", "Callback"}));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(answer->text, "[1,2]");
    EXPECT_EQ(answer->code, 200);
    EXPECT_TRUE(answer->success);
    EXPECT_EQ(request->GetResponseHeader("x-queue-length"), "2");
    ASSERT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].query, "app=card%20haul");
}

TEST_F(WebRequestTest, JsonBodyIsPostedWithItsHeaders)
{
    // Success is not tied to status 200 or to a body: an empty 204 counts as well.
    server.Script("/api/event", HttpReply::Text(204, ""));
    auto request = WebRequest::Create(server.Url("/api/event"),
                                      std::make_shared<Halvern::Web::JsonRequestPayload>(
                                          Halvern::Serialization::Json::JsonPayload("{\"event\":\"open\"}")));
    request->SetAuthorization("Bearer t0k3n");
    request->SetRequestHeader("X-Client", "cardhaul");
    request->SetRequestHeader("User-Agent", "Cardhaul/1.0");
    SendAndWait(request);

    EXPECT_TRUE(answer->success);
    ASSERT_EQ(server.RequestCount(), 1u);
    const Servers::RecordedRequest sent = server.Requests()[0];
    // The test sets neither the method nor Content-Type; both come with the JSON payload.
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.body, "{\"event\":\"open\"}");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_EQ(sent.Header("Authorization"), "Bearer t0k3n");
    EXPECT_EQ(sent.Header("X-Client"), "cardhaul");
    EXPECT_EQ(sent.Header("User-Agent"), "Cardhaul/1.0");
}

TEST_F(WebRequestTest, ErrorAnswerFailsWithItsStatusAndBody)
{
    server.Script("/api/queue", HttpReply::Text(404, "no queue"));
    SendAndWait(WebRequest::Create(server.Url("/api/queue")));
    EXPECT_EQ(raised, (std::vector<std::string>{"Failed", "Executed", "Callback"}));
    EXPECT_EQ(answer->code, 404);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->text, "no queue");
    // The script gives just a status and a body, so this text is the standard phrase for 404 and
    // is kept apart from the body in `text`.
    EXPECT_EQ(answer->message, "Not Found");
}

TEST_F(WebRequestTest, OtherSchemesAreNeverSent)
{
    // A refused scheme still goes through the same events and the callback, so a waiting caller
    // hears of it. Code 0 stands for a request that got no HTTP status.
    SendAndWait(WebRequest::Create("file:///etc/passwd"));
    EXPECT_EQ(raised, (std::vector<std::string>{"Failed", "Executed", "Callback"}));
    EXPECT_EQ(answer->code, 0);
}

TEST_F(WebRequestTest, AbortedBeforeSendingFailsWithoutARequest)
{
    server.Script("/api/queue", HttpReply::Text(200, "[]"));
    auto request = WebRequest::Create(server.Url("/api/queue"));
    // The abort is remembered until Send, which then reports the failure. A good reply is
    // scripted, so the request count of zero shows that nothing was sent.
    request->Abort();
    SendAndWait(request);
    EXPECT_EQ(raised, (std::vector<std::string>{"Failed", "Executed", "Callback"}));
    EXPECT_EQ(answer->message, "The request was aborted.");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST(WebRequestHeadersTest, RestrictedHeadersMapToTheirSettingNames)
{
    EXPECT_EQ(WebRequest::RestrictedHeaders().size(), 14u);
    // The lookup ignores case and gives the setting's name without hyphens. A header outside the
    // restricted list has no setting name.
    EXPECT_EQ(WebRequest::HeaderProperty("content-type"), "ContentType");
    EXPECT_EQ(WebRequest::HeaderProperty("If-Modified-Since"), "IfModifiedSince");
    EXPECT_EQ(WebRequest::HeaderProperty("X-Client"), std::nullopt);
}

}  // namespace
