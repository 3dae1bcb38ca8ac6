#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/net/HttpHeaders.h"

namespace Engine {

/// What to send: method, URL, headers, body, and the limits that keep one transfer from hanging or flooding us.
///
/// Only http and https URLs are sent, and a redirect is followed only to http or https again (each hop is checked).
/// TLS peer and host verification are always on; there is no switch to turn them off. A plain value.
struct HttpRequest {
    static constexpr std::uint64_t kDefaultMaxBodyBytes = 16ull << 20;  ///< 16 MiB: any API answer fits.
    static constexpr int kDefaultMaxRedirects = 10;

    std::string method = "GET";  ///< "GET", "POST", "PUT", "DELETE", "HEAD", ... (an HTTP token).
    std::string url;             ///< Absolute http or https URL.
    HttpHeaders headers;         ///< Sent as given; values must not contain line breaks.
    std::string body;            ///< Bytes sent as the body; empty sends none (a POST then sends an empty body).
    std::chrono::milliseconds connectTimeout{10'000};  ///< Real time to set up the connection (and TLS).
    std::chrono::milliseconds timeout{30'000};         ///< Real time for the whole transfer; 0: no limit.
    /// Real time without a received byte after which the transfer ends with `Timeout`; 0: no limit. Counted in
    /// whole seconds (rounded up).
    std::chrono::milliseconds idleTimeout{0};
    std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;  ///< Larger answer bodies end with `BodyTooLarge`.
    int maxRedirects = kDefaultMaxRedirects;            ///< 0: a redirect answer is returned as it is.
    bool acceptCompressed = false;                      ///< Ask for gzip or deflate and hand over the decoded body.
    std::string caBundlePath;  ///< Certificate authorities to trust instead of the system's; empty: system.
};

}  // namespace Engine
