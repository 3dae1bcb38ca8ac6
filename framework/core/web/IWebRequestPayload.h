#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Halvern::Web {

/// What a `WebRequest` carries: a text that goes into the URL or bytes that go into the body.
class IWebRequestPayload {
public:
    virtual ~IWebRequestPayload() = default;

    /// Return the payload as text (for a payload in the URL, the part appended to it).
    [[nodiscard]] virtual std::string Payload() const = 0;
    /// Return the media type of the body.
    [[nodiscard]] virtual std::string ContentType() const = 0;
    /// Return the method used when the request names none.
    [[nodiscard]] virtual std::string DefaultMethod() const = 0;
    /// Return whether the payload text is appended to the URL instead of sent as the body.
    [[nodiscard]] virtual bool AttachToUri() const = 0;
    /// Return the bytes of the body (empty: no body).
    [[nodiscard]] virtual std::vector<std::uint8_t> BinaryData() const = 0;
};

}  // namespace Halvern::Web
