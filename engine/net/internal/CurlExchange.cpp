/*
 * Turns one request into a configured libcurl easy handle, gathers what comes back through
 * libcurl's callbacks and folds the outcome into one response. The order is `Prepare`, then a
 * transfer driven by whoever holds the handle, then `Finish`. During the transfer the static
 * callbacks forward to `Header`, `Body` and `Progressed`, which share the exchange's fields:
 * `Header` sets the status by which `Body` chooses between the sink and the kept body. Each of the
 * three can stop the transfer and leaves a flag that says why, and `Finish` turns the flags and
 * libcurl's code into an error.
 */
#include "engine/net/internal/CurlExchange.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/Debug.h"
#include "engine/internal/UrlScheme.h"

namespace Engine::internal {

namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr std::uint64_t kMaxHeaderBytes = 256 * 1024;  // every header line of every answer of one transfer
constexpr std::size_t kMaxErrorBodyBytes = 64 * 1024;  // what we keep of an error answer's body
constexpr long kVerifyHostName = 2;                    // libcurl's value for "the name must match"

// Compares explicit ASCII ranges, so the process locale cannot widen what a method or a header
// name may contain.
bool IsTokenCharacter(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// An empty text is no token, so an empty method or header name is refused too.
bool IsToken(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsTokenCharacter);
}

// A line break in a value would let outside text add header lines of its own.
bool IsSafeValue(std::string_view text)
{
    // The explicit length 3 keeps the NUL in the search set; built from the literal alone, the
    // view would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Only spaces and tabs at the ends go: " a b\t" becomes "a b", and a text of nothing else becomes
// empty.
std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

HttpResponse Refusal(HttpError error, std::string message)
{
    HttpResponse response;
    response.error = error;
    response.errorMessage = std::move(message);
    return response;
}

// Write errors fall to `Network` here, so `Finish` has to look at the flags of `Header` and `Body`
// before it asks for this mapping.
HttpError ErrorOf(CURLcode code)
{
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::UnsupportedScheme;
        case CURLE_URL_MALFORMAT:
            return HttpError::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
            return HttpError::CouldNotResolve;
        case CURLE_COULDNT_CONNECT:
            return HttpError::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
            return HttpError::TlsFailure;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpError::TooManyRedirects;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::BodyTooLarge;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return HttpError::ConnectionLost;
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpError::Cancelled;
        default:
            return HttpError::Network;
    }
}

}  // namespace

// The first result is kept for the life of the process: after a failed initialisation every later
// call returns false without another try.
bool EnsureCurl()
{
    static std::once_flag once;
    static CURLcode initialised = CURLE_FAILED_INIT;
    std::call_once(once, [] { initialised = curl_global_init(CURL_GLOBAL_DEFAULT); });
    return initialised == CURLE_OK;
}

bool IsHttpUrl(std::string_view url)
{
    // The NUL check has to come before `c_str()` below, which would otherwise let the parser see
    // only the part of the URL before the NUL.
    if (!EnsureCurl() || !IsSafeValue(url)) return false;
    CURLU* parsed = curl_url();
    if (parsed == nullptr) return false;
    bool allowed = false;
    // With flags 0 libcurl guesses no scheme, so "example.com/a" fails to parse instead of passing
    // as http.
    if (curl_url_set(parsed, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
        // Both start as null because either `curl_url_get` may fail or be skipped, and `curl_free`
        // accepts null.
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string_view name(scheme);  // libcurl gives it in lower case
            allowed = (name == "http" || name == "https") && host[0] != '\0';
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return allowed;
}

CurlExchange::CurlExchange(HttpRequest request) : request(std::move(request)) {}

// The handle goes first because it still refers to `headerList`, which libcurl does not copy.
CurlExchange::~CurlExchange()
{
    if (easy != nullptr) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
}

// Checks everything taken from the request before it creates the handle, so a refused request
// never reaches libcurl's transfer code. Run it once per exchange: it adds to `headerList` and
// creates a new handle. Whatever was allocated before a refusal stays in the fields for the
// destructor to free.
std::optional<HttpResponse> CurlExchange::Prepare()
{
    if (!EnsureCurl()) return Refusal(HttpError::Network, "libcurl could not be initialised");
    if (!IsHttpUrl(request.url)) {
        // Tells a well-formed but unwanted scheme from a broken URL: "ftp" gives
        // `UnsupportedScheme`, while a URL with no scheme, or an http one without a host, gives
        // `InvalidRequest`.
        const std::string scheme = LowerScheme(UrlScheme(request.url));
        const bool otherScheme = !scheme.empty() && scheme != "http" && scheme != "https";
        return otherScheme ? Refusal(HttpError::UnsupportedScheme, "Only http and https URLs are sent")
                           : Refusal(HttpError::InvalidRequest, "Not an absolute http or https URL");
    }
    if (!IsToken(request.method)) return Refusal(HttpError::InvalidRequest, "Invalid HTTP method");
    bool expectGiven = false;
    for (const auto& [name, value] : request.headers) {
        if (!IsToken(name) || !IsSafeValue(value)) {
            return Refusal(HttpError::InvalidRequest, "Invalid header field '" + name + "'");
        }
        // Remembers a caller's own Expect field, so that the removal line after the loop does not
        // compete with it.
        expectGiven = expectGiven || HttpHeaders::NamesEqual(name, "Expect");
        // "Name;" is libcurl's way to send a field with an empty value; "Name:" would remove it.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure libcurl returns null and leaves the old list alone; the separate variable
        // keeps `headerList` valid for the destructor.
        curl_slist* extended = curl_slist_append(headerList, line.c_str());
        if (extended == nullptr) return Refusal(HttpError::Network, "Out of memory");
        headerList = extended;
    }
    if (!expectGiven) {
        // Without this, libcurl waits up to a second for "100 Continue" before sending a larger body.
        curl_slist* extended = curl_slist_append(headerList, "Expect:");
        if (extended == nullptr) return Refusal(HttpError::Network, "Out of memory");
        headerList = extended;
    }

    easy = curl_easy_init();
    if (easy == nullptr) return Refusal(HttpError::Network, "libcurl could not create a transfer");

    // The scheme limits are what keep a redirect from reaching file:// or any other protocol: refuse to send at
    // all when libcurl does not take them.
    if (curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L) != CURLE_OK ||
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, kVerifyHostName) != CURLE_OK) {
        return Refusal(HttpError::Network, "libcurl refused the security settings");
    }
    if (!request.caBundlePath.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caBundlePath.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name look-ups
    // libcurl writes into this member while the transfer runs, and `Finish` prefers its text to
    // the generic one.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Lets the code that drives a multi handle get from a finished easy handle back to its
    // exchange.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    // The clamp matters because libcurl reads -1 as "no limit" on redirects.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, request.maxRedirects)));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::max<long long>(0, request.connectTimeout.count())));
    // Zero means no limit on the whole transfer, and negative values are clamped to it. For the
    // connect timeout above, zero selects libcurl's default instead.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(0, request.timeout.count())));
    if (request.idleTimeout.count() > 0) {
        // Rounds up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 1 ms gives 1. Rounding
        // down would turn 500 ms into 0, which switches the idle check off.
        const long seconds = static_cast<long>((request.idleTimeout.count() + 999) / 1000);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
    }
    // Ends the transfer early when the answer announces a larger size; `Body` counts for itself,
    // because a size may be unannounced or grow when decompressed.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    if (request.acceptCompressed) curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlExchange::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlExchange::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    // libcurl calls the progress function only with this set to 0, and cancellation depends on
    // that call as much as progress reports do.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &CurlExchange::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);

    const bool hasBody = !request.body.empty();
    // A GET with a body takes the last branch, where the custom method name replaces the POST that
    // the body options imply. A HEAD never sends its body. Any other method without a body, such
    // as DELETE, sends just its name, while an empty POST still goes out as a POST of length 0.
    if (request.method == "GET" && !hasBody) {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (hasBody || request.method == "POST") {
            // The body lives in `request`, which outlives the transfer: libcurl reads it in place.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // The size set just before lets the body contain NUL bytes; without it libcurl would
            // measure the data with `strlen`.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
    }
    return std::nullopt;
}

// Call it once, since headers and body are moved out. The error is picked by precedence: size
// caps, sink failure, cancellation, libcurl's code, and last an HTTP status outside 200-299 when a
// sink is set.
HttpResponse CurlExchange::Finish(CURLcode code)
{
    HttpResponse response;
    if (easy != nullptr) {
        long finalStatus = 0;
        // libcurl reports 0 when no status arrived; the value parsed by `Header` then stands.
        if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &finalStatus) == CURLE_OK && finalStatus > 0) {
            status = static_cast<int>(finalStatus);
        }
        // This string and the content type below belong to the handle, so they are not freed here.
        char* url = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url != nullptr) {
            response.effectiveUrl = url;
        }
        char* contentType = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr &&
            !headers.Contains("Content-Type")) {
            headers.Set("Content-Type", contentType);
        }
    }
    response.status = status;
    response.reason = reason;
    response.headers = std::move(headers);
    response.body = std::move(body);
    response.bodyBytes = bodyBytes;

    if (bodyTooLarge || headersTooLarge) {
        // Oversized headers share this error code with an oversized body; only the message tells
        // them apart.
        response.error = HttpError::BodyTooLarge;
        response.errorMessage =
            headersTooLarge ? "The answer's headers are too large"
                            : "The answer's body is larger than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else if (sinkFailed) {
        response.error = HttpError::SinkFailed;
        response.errorMessage = sinkException ? "The body sink failed with an error" : "The body sink refused the data";
    } else if (aborted) {
        response.error = HttpError::Cancelled;
        response.errorMessage = "The transfer was cancelled";
    } else if (code != CURLE_OK) {
        response.error = ErrorOf(code);
        response.errorMessage = errorBuffer[0] != '\0' ? std::string(errorBuffer) : curl_easy_strerror(code);
    } else if (sink && !CurrentAnswerSucceeded()) {
        // libcurl itself succeeded here: a 404 with a reason gives "HTTP 404 Not Found", without
        // one "HTTP 404". Without a sink this branch is skipped, and the caller judges by
        // `status`.
        response.error = HttpError::HttpStatus;
        response.errorMessage = "HTTP " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
    }
    return response;
}

std::size_t CurlExchange::OnHeader(char* data, std::size_t size, std::size_t count, void* self)
{
    // The data has no terminating NUL, so its length must come from `size * count`.
    return static_cast<CurlExchange*>(self)->Header(std::string_view(data, size * count));
}

std::size_t CurlExchange::OnBody(char* data, std::size_t size, std::size_t count, void* self)
{
    return static_cast<CurlExchange*>(self)->Body(std::string_view(data, size * count));
}

int CurlExchange::OnProgress(void* self, curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t, curl_off_t)
{
    return static_cast<CurlExchange*>(self)->Progressed(downloadTotal, downloadNow);
}

// libcurl hands over one complete header line per call. `headerBytes` is not reset by a new
// answer, so a chain of redirects shares one cap.
std::size_t CurlExchange::Header(std::string_view data)
{
    headerBytes += data.size();
    if (headerBytes > kMaxHeaderBytes) {
        headersTooLarge = true;
        return 0;  // stops the transfer
    }
    std::string_view line = data;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {  // a new answer: an interim one, a redirect or the final one
        // Drops what the previous answer left, so that a redirect's fields do not mix with those
        // of the final answer.
        headers.Clear();
        reason.clear();
        status = 0;
        const auto space = line.find(' ');
        if (space != std::string_view::npos) {
            const std::string_view rest = line.substr(space + 1);
            int code = 0;
            std::size_t digits = 0;
            // For "HTTP/1.1 404 Not Found" the rest is "404 Not Found": three digits give 404 and
            // the trimmed remainder is the reason. "HTTP/2 200" gives 200 and an empty reason.
            while (digits < rest.size() && digits < 3 && rest[digits] >= '0' && rest[digits] <= '9') {
                code = code * 10 + (rest[digits] - '0');
                ++digits;
            }
            // With fewer than three digits the status stays 0, which does not count as success, so
            // `Body` keeps the data from the sink.
            if (digits == 3) status = code;
            reason = std::string(Trim(rest.substr(digits)));
        }
    } else if (const auto colon = line.find(':');
               colon != std::string_view::npos && colon > 0 && line.front() != ' ' && line.front() != '\t') {
        // (A line that starts with white space continues the previous one, an obsolete form we drop.)
        headers.Add(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    // Any other count would make libcurl end the transfer, so dropped lines are reported as taken
    // too.
    return data.size();
}

std::size_t CurlExchange::Body(std::string_view chunk)
{
    bodyBytes += chunk.size();
    // A body of exactly the cap passes. With a cap of 100 and 60 bytes received, a chunk of 41
    // makes 101 and stops the transfer; none of that chunk is stored or given to the sink.
    if (bodyBytes > request.maxBodyBytes) {
        bodyTooLarge = true;
        return 0;
    }
    if (sink && !CurrentAnswerSucceeded()) {  // an error answer: kept for the message, never written out
        // With 65,000 bytes kept, 536 of the 65,536 are left. Once full, the room is 0 and further
        // chunks are dropped but still reported as taken, so the transfer ends normally and
        // `Finish` can report the HTTP status.
        const std::size_t room = kMaxErrorBodyBytes - std::min(kMaxErrorBodyBytes, body.size());
        body.append(chunk.substr(0, room));
        return chunk.size();
    }
    if (!sink) {
        body.append(chunk);
        return chunk.size();
    }
    // Nothing may escape into libcurl: an error of the sink stops the transfer like a refusal.
    try {
        if (sink(chunk)) return chunk.size();
    } catch (...) {
        sinkException = true;
    }
    sinkFailed = true;
    return 0;
}

int CurlExchange::Progressed(curl_off_t total, curl_off_t now)
{
    try {
        // Asked before any progress report, so a cancelled transfer reports nothing more; the
        // non-zero return makes libcurl stop.
        if (abortRequested && abortRequested()) {
            aborted = true;
            return 1;
        }
        // libcurl also calls when nothing has moved, so only a changed count is passed on.
        // `reportedBytes` starts at 0, so there is no report before the first byte.
        if (progress && now >= 0 && static_cast<std::uint64_t>(now) != reportedBytes) {
            reportedBytes = static_cast<std::uint64_t>(now);
            // libcurl gives a total of 0 while the size is unknown, which becomes `nullopt` here.
            progress(reportedBytes,
                     total > 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(total)) : std::nullopt);
        }
    } catch (const std::exception& error) {  // nothing may escape into libcurl
        Debug::LogError(std::string("An HTTP progress handler failed: ") + error.what());
    } catch (...) {
        Debug::LogError("An HTTP progress handler failed");
    }
    // Also reached after a handler threw: the error is logged and the transfer goes on, unlike a
    // sink that throws.
    return 0;
}

}  // namespace Engine::internal
