#pragma once
// A throw-away certificate authority and server certificate, made in memory
// for HTTPS tests. The CA file can be handed to a client to trust; without it
// a client that verifies peers must refuse the server.
#include <memory>
#include <string>

namespace orv::test {

class TlsTestIdentity {
 public:
  // A server certificate for the given subject-alternative name
  // ("IP:127.0.0.1" or "DNS:localhost"), signed by a fresh CA.
  explicit TlsTestIdentity(const std::string& subjectAltName = "IP:127.0.0.1");
  ~TlsTestIdentity();
  TlsTestIdentity(const TlsTestIdentity&) = delete;
  TlsTestIdentity& operator=(const TlsTestIdentity&) = delete;

  bool ok() const;
  // PEM file of the CA certificate (in a temporary directory, removed on destruction).
  const std::string& caFile() const { return caFile_; }
  // OpenSSL SSL_CTX* configured as the server.
  void* serverContext() const { return ctx_; }

 private:
  void* ctx_ = nullptr;
  std::string dir_;
  std::string caFile_;
};

}  // namespace orv::test
