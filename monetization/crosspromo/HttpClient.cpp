/*
 * Turns the engine's callback-based HTTP into tasks that carry an HttpResult. Get and PostJson
 * only fill in a request. Send moves it to the main thread when needed and returns a task, which
 * ResultOf completes from the engine's response.
 */
#include "monetization/crosspromo/HttpClient.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/net/Http.h"
#include "engine/net/HttpError.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "framework/core/tasks/TaskCompletionSource.h"

namespace Halvern::CrossPromo {

namespace {

HttpErrorKind KindOf(::Engine::HttpError error)
{
    // The four listed errors are refusals by the client itself. Whatever else the engine reports
    // counts as a transport failure, including error values added later.
    switch (error) {
        case ::Engine::HttpError::None:
            return HttpErrorKind::None;
        case ::Engine::HttpError::InvalidRequest:
        case ::Engine::HttpError::UnsupportedScheme:
        case ::Engine::HttpError::TooManyRedirects:
        case ::Engine::HttpError::BodyTooLarge:
            return HttpErrorKind::Protocol;
        default:
            return HttpErrorKind::Transport;
    }
}

HttpResult ResultOf(const ::Engine::HttpResponse& response)
{
    HttpResult result;
    result.error = KindOf(response.error);
    result.status = response.status;
    result.statusName = HttpClient::StatusName(response.status);
    result.body = response.body;
    result.headers = response.headers;
    result.errorMessage = response.errorMessage;
    return result;
}

Tasks::Task<HttpResult> Send(::Engine::HttpRequest request)
{
    // Tested before anything is posted, because without a running engine no frame would come to
    // complete the task.
    if (!::Engine::IsRunning()) {
        HttpResult refused;
        refused.error = HttpErrorKind::Transport;
        refused.errorMessage = "The engine is not running.";
        return Tasks::Task<HttpResult>::FromResult(std::move(refused));
    }
    Tasks::TaskCompletionSource<HttpResult> answer;
    // The copies of the completion source share one task, so the callback completes the one
    // returned below. The request is moved out when the function runs, so it can run only once.
    auto send = [request = std::move(request), answer]() mutable {
        ::Engine::Http::Send(std::move(request), [answer](const ::Engine::HttpResponse& response) mutable {
            answer.TrySetResult(ResultOf(response));
        });
    };
    if (::Engine::IsMainThread()) {
        send();
    } else {
        ::Engine::Post(std::move(send));
    }
    return answer.GetTask();
}

}  // namespace

Tasks::Task<HttpResult> HttpClient::Get(const std::string& url, bool followRedirects) const
{
    ::Engine::HttpRequest request;
    request.url = url;
    // With no redirects allowed, a redirect such as 302 comes back as the answer, and the caller
    // can read its Location header.
    if (!followRedirects) request.maxRedirects = 0;
    return Send(std::move(request));
}

Tasks::Task<HttpResult> HttpClient::PostJson(const std::string& url, std::string body) const
{
    ::Engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.Set("Content-Type", "application/json");
    request.body = std::move(body);
    request.maxRedirects = 0;
    return Send(std::move(request));
}

std::string HttpClient::StatusName(int status)
{
    switch (status) {
        case 400:
            return "BadRequest";
        case 404:
            return "NotFound";
        case 408:
            return "RequestTimeout";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            // Status 200 becomes "200" and 0, which stands for no answer, becomes "0".
            return std::to_string(status);
    }
}

}  // namespace Halvern::CrossPromo
