#pragma once

#include <string>

namespace Servers {

/// The certificate and private key a loopback server presents over TLS, in PEM. A plain value.
struct TlsIdentity {
    std::string certificatePem;  ///< Also what a client trusts to accept the server (its CA bundle).
    std::string privateKeyPem;

    /// Return a fresh self-signed identity (an EC P-256 key, valid from an hour ago for a day) whose certificate
    /// names `subjectAltName` in OpenSSL's notation ("IP:127.0.0.1", "DNS:assets.test"). Raises
    /// `std::runtime_error` when OpenSSL cannot make one.
    [[nodiscard]] static TlsIdentity SelfSigned(const std::string& subjectAltName = "IP:127.0.0.1");
};

}  // namespace Servers
