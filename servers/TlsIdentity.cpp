/*
 * Builds a self-signed certificate and its key in memory with OpenSSL and returns both as PEM
 * text. `SelfSigned` creates the key, fills in the certificate, signs it and then writes both out.
 * Each step goes through `Require`, which throws at the first failure, and the owning pointers
 * release whatever was made until then.
 */
#include "servers/TlsIdentity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace Servers {

namespace {

constexpr long kValidBeforeSeconds = 60 * 60;      // clocks of a test machine may disagree a little
constexpr long kValidAfterSeconds = 24 * 60 * 60;  // longer than any test run

// The free function is a template argument, so the pointers store no deleter state. It must return
// void, which `BIO_free_all` does and `BIO_free` does not.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* value) const { Free(value); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void Require(bool done, const char* step)
{
    if (!done) throw std::runtime_error(std::string("Cannot make a TLS identity: ") + step);
}

// The data pointer refers to memory the BIO owns, so the text is copied out before the BIO is
// freed.
std::string Drain(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void AddExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // `X509_add_ext` stores a copy, so `extension` still frees its own object; -1 appends at the
    // end.
    Require(extension != nullptr && X509_add_ext(certificate, extension.get(), -1) == 1, "extension");
}

}  // namespace

TlsIdentity TlsIdentity::SelfSigned(const std::string& subjectAltName)
{
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key");
    Certificate certificate(X509_new());
    Require(certificate != nullptr, "certificate");
    X509* cert = certificate.get();
    Require(X509_set_version(cert, 2) == 1, "version");  // version 3, for the extensions
    Require(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial number");
    Require(X509_gmtime_adj(X509_getm_notBefore(cert), -kValidBeforeSeconds) != nullptr, "validity");
    Require(X509_gmtime_adj(X509_getm_notAfter(cert), kValidAfterSeconds) != nullptr, "validity");
    Require(X509_set_pubkey(cert, key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(cert);
    Require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>("Cardhaul loopback"), -1, -1, 0) == 1,
            "subject");
    // Issuer and subject must be equal for a self-signed certificate.
    Require(X509_set_issuer_name(cert, name) == 1, "issuer");
    // Marks the certificate as an authority, so that a client can load it as its own trust anchor.
    AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert, NID_subject_alt_name, subjectAltName.c_str());
    // Comes last because the signature covers all the fields set above. Success returns the
    // signature's length, hence the test for more than 0 instead of 1.
    Require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

    TlsIdentity identity;
    Bio certificateOut(BIO_new(BIO_s_mem()));
    Require(certificateOut != nullptr && PEM_write_bio_X509(certificateOut.get(), cert) == 1, "certificate text");
    identity.certificatePem = Drain(certificateOut.get());
    Bio keyOut(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and can be loaded without a password.
    Require(keyOut != nullptr &&
                PEM_write_bio_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "key text");
    identity.privateKeyPem = Drain(keyOut.get());
    return identity;
}

}  // namespace Servers
