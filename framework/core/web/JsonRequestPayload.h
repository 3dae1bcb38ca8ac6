/*
 * Adapts a JSON payload to the interface a web request reads its body from, by forwarding to the
 * wrapped object. The media type, method and URL placement come from static functions of the
 * wrapped type, so they do not depend on the stored value; the text and the bytes do.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/json/JsonPayload.h"
#include "framework/core/web/IWebRequestPayload.h"

namespace Halvern::Web {

/// A JSON body for a `WebRequest`: the text of a `JsonPayload`, posted by default.
class JsonRequestPayload : public IWebRequestPayload {
public:
    explicit JsonRequestPayload(Serialization::Json::JsonPayload json) : json(std::move(json)) {}

    [[nodiscard]] std::string Payload() const override { return json.Payload(); }
    [[nodiscard]] std::string ContentType() const override
    {
        return std::string(Serialization::Json::JsonPayload::ContentType());
    }
    [[nodiscard]] std::string DefaultMethod() const override
    {
        return std::string(Serialization::Json::JsonPayload::DefaultMethod());
    }
    [[nodiscard]] bool AttachToUri() const override { return Serialization::Json::JsonPayload::AttachToUri(); }
    [[nodiscard]] std::vector<std::uint8_t> BinaryData() const override { return json.BinaryData(); }

private:
    Serialization::Json::JsonPayload json;
};

}  // namespace Halvern::Web
