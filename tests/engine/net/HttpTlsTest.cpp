/*
 * Runs one TLS transfer per table row against a loopback server that presents a newly made
 * self-signed certificate. The row chooses the name in the certificate and whether the client
 * receives that certificate as its CA bundle. The transfer blocks on the test's thread without an
 * engine, and its error and the server's request count are compared with the row.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/net/HttpTransfer.h"
#include "servers/LoopbackServer.h"
#include "servers/TlsIdentity.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::HttpError;
using Engine::HttpRequest;
using Engine::HttpTransfer;
using Servers::HttpReply;

// Verification is what keeps a man in the middle out: an unknown issuer and a certificate for another host must
// both fail, and only a trusted certificate for the host we asked for gets through.
struct TlsCase {
    const char* name;
    const char* subjectAltName;
    bool trusted;
    HttpError error;
};

class HttpTlsTest : public testing::TestWithParam<TlsCase> {};

TEST_P(HttpTlsTest, OnlyATrustedCertificateForTheHostIsAccepted)
{
    const TlsCase& row = GetParam();
    const Servers::TlsIdentity identity = Servers::TlsIdentity::SelfSigned(row.subjectAltName);
    Servers::LoopbackServer server(identity);
    server.Script("/config.json", HttpReply::Text(200, "{}"));
    Engine::TempDir folder;
    const std::filesystem::path bundle = folder.Path() / "loopback.pem";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // transfer reads it.
    std::ofstream(bundle) << identity.certificatePem;

    HttpRequest request;
    request.url = server.Url("/config.json");
    // Without a bundle nothing vouches for the self-signed certificate, which makes the
    // UnknownIssuer row.
    if (row.trusted) request.caBundlePath = bundle.string();
    HttpTransfer transfer(request);
    const Engine::HttpResponse response = transfer.Perform();

    EXPECT_EQ(response.error, row.error) << response.errorMessage;
    // A failed handshake ends the connection before an HTTP request is sent, so the server must
    // have counted none.
    EXPECT_EQ(server.RequestCount(), row.error == HttpError::None ? 1u : 0u);
    if (row.error == HttpError::None) EXPECT_EQ(response.body, "{}");
}

// OtherHost is trusted but carries the wrong name, so the host check alone has to refuse it.
INSTANTIATE_TEST_SUITE_P(Certificates, HttpTlsTest,
                         testing::Values(TlsCase{"Trusted", "IP:127.0.0.1", true, HttpError::None},
                                         TlsCase{"UnknownIssuer", "IP:127.0.0.1", false, HttpError::TlsFailure},
                                         TlsCase{"OtherHost", "DNS:elsewhere.test", true, HttpError::TlsFailure}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
