#pragma once

#include <string>

#include "framework/core/tasks/Task.h"
#include "monetization/crosspromo/HttpResult.h"

namespace Halvern::CrossPromo {

/// The HTTP client of the cross-promotion code: impression and click pings, the ad server's requests.
///
/// Requests go through the engine's frame-pumped HTTP (`Engine::Http::Send`): only absolute http and https
/// addresses are sent, a redirect only to http or https again, TLS is verified, time-outs and size caps are the
/// engine's defaults. A request made off the main thread is handed to it first. The returned task completes on the
/// main thread, in the frame that received the answer, and never with an error: a failure is a result with its
/// `error` set. While the engine does not run, a request completes at once with a transport error. A plain value;
/// any thread.
class HttpClient {
public:
    /// GET `url`, following redirects when `followRedirects` (otherwise a redirect answer is the result).
    [[nodiscard]] Tasks::Task<HttpResult> Get(const std::string& url, bool followRedirects = true) const;
    /// POST `body`, a JSON text, to `url` with the content type "application/json"; redirects are not followed.
    [[nodiscard]] Tasks::Task<HttpResult> PostJson(const std::string& url, std::string body) const;

    /// Return the name log lines give a status: the reason phrase without spaces for 400, 404, 408, 429, 500, 502,
    /// 503 and 504 ("BadRequest" ...), the number for any other status, "0" for no answer.
    [[nodiscard]] static std::string StatusName(int status);
};

}  // namespace Halvern::CrossPromo
