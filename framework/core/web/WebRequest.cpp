/*
 * Carries one HTTP request from its setup through a single send on a worker to the events and the
 * callback. Send marks the request as sent and queues it; Process then copies the settings under
 * the mutex, builds the transfer, performs it unlocked and passes the outcome to Deliver, which
 * stores it and raises the events. Aborts, exceptions and a stopped pool go through Deliver too,
 * so listeners hear of them as well. The mutex is not held during the transfer or while events
 * run, so handlers may call back into the request.
 */
#include "framework/core/web/WebRequest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

#include "framework/core/ErrorText.h"
#include "framework/core/Log.h"
#include "framework/core/threading/ThreadUtility.h"
#include "framework/core/web/RequestProcessor.h"
#include "framework/core/web/UrlEncodedPayload.h"

namespace Halvern::Web {

namespace {

constexpr std::string_view kUnhandled = "Unhandled exception with request ({0})\n{1}";
constexpr std::string_view kSentTwice = "The request to {0} has been sent already.";
constexpr std::string_view kKeepAliveText = "The header Keep-Alive takes true or false, not '{0}'; ignored.";
constexpr std::string_view kAborted = "The request was aborted.";
constexpr std::string_view kNoWorkers = "The request workers have stopped.";

// A function-local static is initialised on first use, so it is ready even when another static
// initialiser creates a request.
std::atomic<bool>& DefaultDispatch()
{
    static std::atomic<bool> value{false};
    return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return ::Engine::HttpHeaders::NamesEqual(a, b);
}

std::optional<bool> ParseBool(std::string_view text)
{
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

WebResponse NoAnswer(std::string message)
{
    WebResponse response;
    response.message = std::move(message);
    return response;
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Create(std::string url)
{
    return Create(std::move(url), nullptr);
}

std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::shared_ptr<IWebRequestPayload> payload)
{
    if (!payload) payload = std::make_shared<UrlEncodedPayload>();
    // Only the class can make a Key, so make_shared can use the public constructor while outside
    // code cannot.
    return std::make_shared<WebRequest>(Key(), std::move(url), std::move(payload));
}

WebRequest::WebRequest(Key, std::string url, std::shared_ptr<IWebRequestPayload> payload)
    : url(std::move(url)), payload(std::move(payload)), dispatchEventsInMainThread(DefaultDispatch().load())
{
}

bool WebRequest::DispatchEventsToMainThreadByDefault()
{
    return DefaultDispatch().load();
}

void WebRequest::SetDispatchEventsToMainThreadByDefault(bool value)
{
    DefaultDispatch().store(value);
}

const std::vector<std::string>& WebRequest::RestrictedHeaders()
{
    static const std::vector<std::string> names = {
        "Accept", "Connection", "Content-Length",    "Content-Type", "Date",
        "Expect", "Host",       "If-Modified-Since", "Keep-Alive",   "Proxy-Connection",
        "Range",  "Referer",    "Transfer-Encoding", "User-Agent"};
    return names;
}

std::optional<std::string> WebRequest::HeaderProperty(std::string_view headerName)
{
    for (const std::string& name : RestrictedHeaders()) {
        if (!EqualsIgnoringCase(name, headerName)) continue;
        // Starts from the listed spelling, not the caller's: "if-modified-since" gives
        // "IfModifiedSince", which lets Process compare with fixed strings.
        std::string property = name;
        std::erase(property, '-');
        return property;
    }
    return std::nullopt;
}

std::string WebRequest::FullUrl() const
{
    return payload->AttachToUri() ? url + payload->Payload() : url;
}

void WebRequest::SetRequestHeader(std::string name, std::string value)
{
    std::lock_guard lock(mutex);
    // Entries stay in call order and are matched to settings only in Process, so of several
    // Content-Type headers the last one counts.
    customHeaders.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const
{
    std::lock_guard lock(mutex);
    if (!response) return std::nullopt;
    return responseHeaders.Get(name);
}

std::string WebRequest::ContentType() const
{
    std::lock_guard lock(mutex);
    return contentType;
}

void WebRequest::SetContentType(std::string value)
{
    std::lock_guard lock(mutex);
    contentType = std::move(value);
}

std::string WebRequest::Method() const
{
    std::lock_guard lock(mutex);
    return method;
}

void WebRequest::SetMethod(std::string value)
{
    std::lock_guard lock(mutex);
    method = std::move(value);
}

int WebRequest::Timeout() const
{
    std::lock_guard lock(mutex);
    return timeout;
}

void WebRequest::SetTimeout(int milliseconds)
{
    std::lock_guard lock(mutex);
    if (milliseconds > 0) timeout = milliseconds;
}

std::string WebRequest::Authorization() const
{
    std::lock_guard lock(mutex);
    return authorization;
}

void WebRequest::SetAuthorization(std::string value)
{
    std::lock_guard lock(mutex);
    authorization = std::move(value);
}

bool WebRequest::AutomaticDecompression() const
{
    std::lock_guard lock(mutex);
    return automaticDecompression;
}

void WebRequest::SetAutomaticDecompression(bool value)
{
    std::lock_guard lock(mutex);
    automaticDecompression = value;
}

bool WebRequest::DispatchEventsInMainThread() const
{
    std::lock_guard lock(mutex);
    return dispatchEventsInMainThread;
}

void WebRequest::SetDispatchEventsInMainThread(bool value)
{
    std::lock_guard lock(mutex);
    dispatchEventsInMainThread = value;
}

bool WebRequest::Sent() const
{
    std::lock_guard lock(mutex);
    return sent;
}

bool WebRequest::HasResponse() const
{
    std::lock_guard lock(mutex);
    return response.has_value();
}

std::optional<WebResponse> WebRequest::Response() const
{
    std::lock_guard lock(mutex);
    return response;
}

void WebRequest::Send(Callback onDone)
{
    {
        // The check and the change of the flag share one lock, so of two concurrent calls only one
        // queues the request.
        std::lock_guard lock(mutex);
        if (sent) {
            HALVERN_LOG.WarningFormat(kSentTwice, url);
            return;
        }
        sent = true;
        callback = std::move(onDone);
    }
    // Outside the lock, because Deliver takes the same non-recursive mutex. When the pool refuses
    // the job, the failure is delivered from the calling thread, and without main-thread dispatch
    // the handlers run before Send returns.
    if (!RequestProcessor::CreateRequest(shared_from_this())) Deliver(NoAnswer(std::string(kNoWorkers)), {});
}

void WebRequest::Abort()
{
    std::lock_guard lock(mutex);
    // The flag covers the time before a transfer exists: Process reads it before building the
    // transfer and again when publishing it.
    aborted = true;
    if (transfer) transfer->Cancel();
}

void WebRequest::Process()
{
    try {
        ::Engine::HttpRequest request;
        request.url = FullUrl();
        std::string type;
        bool abortedBeforeSend = false;
        {
            // Takes a snapshot of the settings; setters called after this block do not reach the
            // send.
            std::lock_guard lock(mutex);
            abortedBeforeSend = aborted;
            request.method = method.empty() ? payload->DefaultMethod() : method;
            request.timeout = std::chrono::milliseconds(timeout);
            request.connectTimeout = std::chrono::milliseconds(timeout);
            request.acceptCompressed = automaticDecompression;
            type = contentType;
            for (const auto& [name, value] : customHeaders) {
                const std::optional<std::string> property = HeaderProperty(name);
                if (!property) {
                    request.headers.Add(name, value);
                } else if (*property == "ContentType") {
                    // Wins over SetContentType, whose value was put in type above; an empty value
                    // falls back to the payload's type below.
                    type = value;
                } else if (*property == "ContentLength") {
                    // The transport announces the body's real length.
                } else if (*property == "KeepAlive") {
                    const std::optional<bool> keepAlive = ParseBool(value);
                    if (!keepAlive) HALVERN_LOG.WarningFormat(kKeepAliveText, value);
                    // An unreadable value leaves the optional empty, which does not equal false,
                    // so only an explicit "false" asks to close the connection; "true" adds no
                    // header.
                    if (keepAlive == false) request.headers.Set("Connection", "close");
                } else {
                    request.headers.Set(name, value);
                }
            }
            if (!authorization.empty()) request.headers.Set("Authorization", authorization);
        }
        if (abortedBeforeSend) {  // delivered outside the lock: delivering raises events
            Deliver(NoAnswer(std::string(kAborted)), {});
            return;
        }
        if (type.empty()) type = payload->ContentType();
        if (!type.empty()) request.headers.Set("Content-Type", type);
        // A payload that goes into the URL was already added by FullUrl, so the body stays empty.
        if (!payload->AttachToUri()) {
            const std::vector<std::uint8_t> bytes = payload->BinaryData();
            request.body.assign(bytes.begin(), bytes.end());
        }

        auto current = std::make_shared<::Engine::HttpTransfer>(std::move(request));
        {
            std::lock_guard lock(mutex);
            // An Abort made since the first check found no transfer to cancel, so it is caught
            // here. Flag and pointer are handled under one lock: a later Abort sees the transfer
            // and cancels it itself.
            if (aborted) current->Cancel();
            transfer = current;
        }
        ::Engine::HttpResponse answer = current->Perform();
        {
            std::lock_guard lock(mutex);
            // The transfer is over, so a later Abort only sets the flag.
            transfer.reset();
        }
        WebResponse result;
        result.text = std::move(answer.body);
        result.code = answer.status;
        result.success = answer.Succeeded();
        // Without a transport error the message is the reason phrase of the server's answer, even
        // for a status such as 404; otherwise it is the transport's error text.
        result.message = answer.error == ::Engine::HttpError::None ? answer.reason : answer.errorMessage;
        Deliver(std::move(result), std::move(answer.headers));
    } catch (const std::exception& error) {
        // A failure to build or perform the request ends here, so listeners still get an answer,
        // with the exception's text as its message.
        const std::string text = Halvern::FullErrorText(error);
        HALVERN_LOG.ErrorFormat(kUnhandled, url, text);
        Deliver(NoAnswer(text), {});
    }
}

void WebRequest::Deliver(WebResponse answer, ::Engine::HttpHeaders headers)
{
    Callback done;
    bool toMainThread = false;
    {
        std::lock_guard lock(mutex);
        // Stored before the events, so handlers can already read Response and GetResponseHeader.
        // It is a copy because the closure below takes the original.
        response = answer;
        responseHeaders = std::move(headers);
        done = std::move(callback);
        // Moving the callback out ends the ownership cycle of a callback that captures this
        // request; null gives the member a defined state after the move.
        callback = nullptr;
        toMainThread = dispatchEventsInMainThread;
    }
    // The captured self keeps the request alive while the closure waits in the main-thread queue,
    // after the worker has let go of it.
    auto raise = [self = shared_from_this(), answer = std::move(answer), done = std::move(done)] {
        if (answer.success) {
            self->Succeeded.Raise(answer);
        } else {
            self->Failed.Raise(answer);
        }
        self->Executed.Raise(answer);
        if (done) done(answer);
    };
    if (toMainThread) {
        Utility::ThreadUtility::ExecuteOnMainThread(std::move(raise));
    } else {
        raise();
    }
}

}  // namespace Halvern::Web
