#include "support/TlsTestIdentity.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace orv::test {
namespace {

bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  bool ok = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return ok;
}

X509* makeCert(EVP_PKEY* key, const char* commonName, long serial, X509* issuer) {
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 7 * 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                             0);
  X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
  return cert;
}

}  // namespace

TlsTestIdentity::TlsTestIdentity(const std::string& subjectAltName) {
  char tmpl[] = "/tmp/orvane-tls-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  dir_ = tmpl;
  caFile_ = dir_ + "/ca.pem";

  EVP_PKEY* caKey = EVP_EC_gen("P-256");
  EVP_PKEY* serverKey = EVP_EC_gen("P-256");
  X509* ca = caKey ? makeCert(caKey, "Orvane Test CA", 1, nullptr) : nullptr;
  X509* server = (ca && serverKey) ? makeCert(serverKey, "orvane-test-server", 2, ca) : nullptr;
  bool ok = ca && server;
  ok = ok && addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE") &&
       addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign") &&
       addExtension(ca, ca, NID_subject_key_identifier, "hash") && X509_sign(ca, caKey, EVP_sha256()) > 0;
  ok = ok && addExtension(server, ca, NID_basic_constraints, "CA:FALSE") &&
       addExtension(server, ca, NID_subject_alt_name, subjectAltName.c_str()) &&
       addExtension(server, ca, NID_ext_key_usage, "serverAuth") &&
       addExtension(server, ca, NID_authority_key_identifier, "keyid") &&
       X509_sign(server, caKey, EVP_sha256()) > 0;
  if (ok) {
    std::FILE* f = std::fopen(caFile_.c_str(), "w");
    ok = f && PEM_write_X509(f, ca) == 1;
    if (f) std::fclose(f);
  }
  if (ok) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    if (ctx && SSL_CTX_use_certificate(ctx, server) == 1 && SSL_CTX_use_PrivateKey(ctx, serverKey) == 1)
      ctx_ = ctx;
    else if (ctx)
      SSL_CTX_free(ctx);
  }
  X509_free(server);
  X509_free(ca);
  EVP_PKEY_free(serverKey);
  EVP_PKEY_free(caKey);
}

TlsTestIdentity::~TlsTestIdentity() {
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
}

bool TlsTestIdentity::ok() const { return ctx_ != nullptr; }

}  // namespace orv::test
