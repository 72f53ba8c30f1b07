#pragma once

#include <openssl/types.h>
#include <QByteArray>
#include <QSslCertificate>
#include <QString>

namespace fw::test {

// A certificate authority made at test time with OpenSSL: a fresh P-256 key and a self-signed CA
// certificate. It issues server certificates for one host each (an IP address or a DNS name), so that the
// stand-ins serve HTTPS the way the service's servers do, and a test can show a certificate of another
// authority or for another host.
class TestAuthority final
{
public:
    explicit TestAuthority(const QString& commonName);
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // The authority every stand-in of the tests serves under; made once per test program.
    static const TestAuthority& shared();

    QByteArray certificatePem() const;
    QSslCertificate certificate() const;

    // A server certificate for `host`, issued by this authority, with its private key; both written as
    // PEM files below the running test's folder.
    struct ServerFiles
    {
        QString host;
        QString certificate;
        QString key;
        // This authority's certificate, for the deployment's or a client's trust.
        QString authority;
        QSslCertificate authorityCertificate;
    };
    ServerFiles issue(const QString& host) const;

    // The shared authority's certificate for 127.0.0.1, written once per test.
    static ServerFiles loopback();

private:
    EVP_PKEY* m_key = nullptr;
    X509* m_certificate = nullptr;
    QString m_name;
};

} // namespace fw::test
