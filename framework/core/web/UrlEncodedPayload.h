#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/core/web/IWebRequestPayload.h"

namespace Halvern::Web {

/// A query payload: "?key=value&key2=value2" appended to the URL of a GET, with no body.
class UrlEncodedPayload : public IWebRequestPayload {
public:
    /// Make an empty payload (appends nothing).
    UrlEncodedPayload() = default;
    /// Make a payload holding `payload` as it is.
    explicit UrlEncodedPayload(std::string payload) : payload(std::move(payload)) {}

    /// Return a payload of the pairs in order: "?" before the first, "&" before every further one, each key, "="
    /// and the value escaped as a URI data string (all but letters, digits and "-._~" as %XX). No pairs: empty.
    [[nodiscard]] static UrlEncodedPayload CreateFromDictionary(
        const std::vector<std::pair<std::string, std::string>>& values);
    /// Return `text` escaped as a URI data string.
    [[nodiscard]] static std::string EscapeDataString(const std::string& text);

    [[nodiscard]] std::string Payload() const override { return payload; }
    [[nodiscard]] std::string ContentType() const override { return "application/x-www-form-urlencoded"; }
    [[nodiscard]] std::string DefaultMethod() const override { return "GET"; }
    [[nodiscard]] bool AttachToUri() const override { return true; }
    [[nodiscard]] std::vector<std::uint8_t> BinaryData() const override { return {}; }

private:
    std::string payload;
};

}  // namespace Halvern::Web
