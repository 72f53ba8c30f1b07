/*
 * Creates keys and X.509 certificates with OpenSSL and writes them as PEM files for servers and
 * clients to load. The constructor makes a self-signed authority, issue() signs a host's
 * certificate with its key, and loopback() caches one issued set per test root. A certificate is
 * filled in completely before it is signed, because the signature covers its names, dates and
 * extensions. Failures caught by check() and writeFile() surface as std::runtime_error.
 */
#include "support/TestAuthority.h"

#include "support/TestEnvironment.h"

#include <atomic>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <stdexcept>

namespace fw::test {

namespace {

constexpr long kValiditySeconds = 7L * 24 * 3600;
// A little slack before "now": the clocks of the test and of the TLS stack are the same, but a
// certificate that starts this very second is valid only from the next one.
constexpr long kBackdateSeconds = 3600;

// An issuer must not use a serial number twice; one counter for all authorities of the process (1,
// 2, 3 and so on) ensures that.
std::atomic<long> g_serial{1};

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("OpenSSL: ") + what);
}

EVP_PKEY* newKey()
{
    EVP_PKEY* key = EVP_EC_gen("P-256");
    check(key != nullptr, "EC key generation");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    // The context supplies the certificates that values such as "hash" and "keyid" are computed
    // from: the subject's public key and the issuer's key identifier.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "extension");
    // X509_add_ext() stores a copy, so the extension made here is still ours to free; -1 appends
    // it.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`; self-signed when there is no issuer.
X509* newCertificate(EVP_PKEY* key, const QString& commonName, X509* issuer)
{
    X509* certificate = X509_new();
    check(certificate != nullptr, "certificate");
    // The version field counts from zero: 2 stands for X.509 v3, the version that allows
    // extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), g_serial++);
    // Both ends are offsets from now: 3600 seconds back and 604800 seconds (7 days) ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -kBackdateSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate), kValiditySeconds);
    X509_set_pubkey(certificate, key);
    const QByteArray name = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(name.constData()), -1, -1, 0);
    // Without an issuer the certificate signs for itself. Its subject name has to be set by now,
    // since it is copied into the issuer field.
    X509* signer = issuer ? issuer : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    // The subject key identifier has to come first: in a self-signed certificate the authority key
    // identifier is taken from it, and "always" makes a missing one an error.
    addExtension(certificate, signer, NID_subject_key_identifier, "hash");
    addExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
    // Marks a self-signed certificate as an authority that may sign others. issue() adds the
    // opposite constraints to a server's certificate.
    if (!issuer) {
        addExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    return certificate;
}

void sign(X509* certificate, EVP_PKEY* key)
{
    check(X509_sign(certificate, key, EVP_sha256()) > 0, "signing");
}

QByteArray pemOf(X509* certificate)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    check(PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate PEM");
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are copied into the QByteArray
    // before the BIO is freed on return.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, length);
}

QByteArray pemOf(EVP_PKEY* key)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    check(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key PEM");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, length);
}

QString writeFile(const QString& name, const QByteArray& content)
{
    const QString folder = TestEnvironment::setupFolder() + QStringLiteral("/tls");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    // A short write counts as a failure too, so a truncated PEM file is reported here and not
    // later by the TLS stack.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

QString fileLabel(const QString& text)
{
    QString label = text;
    for (QChar& c : label) {
        if (!c.isLetterOrNumber())
            c = QLatin1Char('-');
    }
    return label;
}

} // namespace

TestAuthority::TestAuthority(const QString& commonName)
    : m_key(newKey())
    , m_name(commonName)
{
    m_certificate = newCertificate(m_key, commonName, nullptr);
    sign(m_certificate, m_key);
}

TestAuthority::~TestAuthority()
{
    X509_free(m_certificate);
    EVP_PKEY_free(m_key);
}

const TestAuthority& TestAuthority::shared()
{
    static const TestAuthority authority(QStringLiteral("Fernwick Test Authority"));
    return authority;
}

QByteArray TestAuthority::certificatePem() const
{
    return pemOf(m_certificate);
}

QSslCertificate TestAuthority::certificate() const
{
    return QSslCertificate(certificatePem(), QSsl::Pem);
}

TestAuthority::ServerFiles TestAuthority::issue(const QString& host) const
{
    EVP_PKEY* key = newKey();
    X509* issued = newCertificate(key, host, m_certificate);
    const bool isAddress = !QHostAddress(host).isNull();
    const QByteArray alternativeName =
        (isAddress ? QByteArrayLiteral("IP:") : QByteArrayLiteral("DNS:")) + host.toUtf8();
    addExtension(issued, m_certificate, NID_subject_alt_name, alternativeName.constData());
    addExtension(issued, m_certificate, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(issued, m_certificate, NID_key_usage, "critical,digitalSignature");
    addExtension(issued, m_certificate, NID_ext_key_usage, "serverAuth");
    // Signed with the authority's key, not the new one, and after the last extension, as a later
    // change would invalidate the signature.
    sign(issued, m_key);

    // Both names go into the label, so two authorities can issue for the same host in one test
    // without overwriting each other's files.
    const QString label = fileLabel(m_name) + QLatin1Char('_') + fileLabel(host);
    ServerFiles files;
    files.host = host;
    files.certificate = writeFile(label + QStringLiteral(".crt"), pemOf(issued));
    files.key = writeFile(label + QStringLiteral(".key"), pemOf(key));
    files.authority = writeFile(fileLabel(m_name) + QStringLiteral(".ca.pem"), certificatePem());
    files.authorityCertificate = certificate();
    X509_free(issued);
    EVP_PKEY_free(key);
    return files;
}

TestAuthority::ServerFiles TestAuthority::loopback()
{
    // These outlive the test whose folder holds the files, so the root they were made for is
    // remembered with them. A second call in the same test returns the same paths.
    static QString root;
    static ServerFiles files;
    // Each test has its own folder; the files follow it.
    if (root != TestEnvironment::root() || !QFile::exists(files.certificate)) {
        root = TestEnvironment::root();
        files = shared().issue(QStringLiteral("127.0.0.1"));
    }
    return files;
}

} // namespace fw::test
