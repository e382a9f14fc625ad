/*
 * Keeps a small certificate authority and a server certificate in one folder, reusing them while
 * they are valid and replacing them when they are not. ensureTlsFiles does this under a file lock:
 * it settles the CA first, then checks the server certificate against that CA. The read helpers
 * turn a missing or unreadable file into a null pointer, which leads to a new pair. New
 * certificates come from makeCert and reach the disk through writePem. Set-up errors found here
 * are thrown by fail, and the owning pointers release the OpenSSL objects they hold on the way
 * out.
 */
#include "tlscert.h"

#include <arpa/inet.h>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One deleter serves all three handle types by overload. unique_ptr skips it for null, so a failed
// fopen doesn't lead to fclose on a null pointer.
struct Deleter {
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
    void operator()(X509 *p) const { X509_free(p); }
    void operator()(FILE *p) const { fclose(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter>;
using Cert = std::unique_ptr<X509, Deleter>;
using File = std::unique_ptr<FILE, Deleter>;

void fail(const char *what)
{
    throw std::runtime_error(std::string("TLS set-up: ") + what);
}

Key newKey()
{
    Key k(EVP_EC_gen("P-256"));
    if (!k)
        fail("cannot make a key");
    return k;
}

void addExt(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context gives the extension code both certificates: "hash" is computed from the
    // subject's public key, and "keyid:always" copies the issuer's key identifier.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || !X509_add_ext(cert, ext, -1))
        fail("cannot add an extension");
    // X509_add_ext stores a copy, so this one still has to be freed.
    X509_EXTENSION_free(ext);
}

// With a null issuer and issuerKey the certificate signs itself, which is how the CA is made.
// altNames is used just for a server certificate.
Cert makeCert(EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey, long days, bool ca,
    const std::string &altNames = {})
{
    Cert c(X509_new());
    // Version numbers start at zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(c.get(), 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the serial a positive number within 16 bytes.
    serial[0] &= 0x7f;
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(c.get()));
    BN_free(bn);
    // Valid from an hour ago, so a client whose clock runs slightly behind still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(c.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c.get()), days * 24 * 3600);
    X509_set_pubkey(c.get(), key);
    X509_NAME *name = X509_get_subject_name(c.get());
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Quillbay demo hub"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
    X509 *signer = issuer ? issuer : c.get();
    // The subject must be filled in by now, because a self-signed certificate copies its issuer
    // name from itself.
    X509_set_issuer_name(c.get(), X509_get_subject_name(signer));
    if (ca) {
        addExt(c.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
        addExt(c.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExt(c.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        addExt(c.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExt(c.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExt(c.get(), signer, NID_ext_key_usage, "serverAuth");
        addExt(c.get(), signer, NID_subject_alt_name, altNames.c_str());
        addExt(c.get(), signer, NID_subject_key_identifier, "hash");
        addExt(c.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last since the signature covers all the fields and extensions set above.
    if (!X509_sign(c.get(), issuerKey ? issuerKey : key, EVP_sha256()))
        fail("cannot sign");
    return c;
}

// Writes the private key when key is given, else the certificate. The inner block closes the file,
// flushing its buffer, before the rename puts it in place, so a reader sees the old file or the
// new one under the final name.
void writePem(const std::string &path, X509 *cert, EVP_PKEY *key)
{
    const std::string tmp = path + ".tmp";
    {
        File f(fopen(tmp.c_str(), "w"));
        if (!f)
            fail("cannot write into the folder");
        if (key) {
            // Access is narrowed to the owner before any key bytes are written.
            chmod(tmp.c_str(), 0600);
            PEM_write_PrivateKey(f.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
        } else {
            PEM_write_X509(f.get(), cert);
        }
    }
    std::filesystem::rename(tmp, path);
}

Cert readCert(const std::string &path)
{
    File f(fopen(path.c_str(), "r"));
    return Cert(f ? PEM_read_X509(f.get(), nullptr, nullptr, nullptr) : nullptr);
}

Key readKey(const std::string &path)
{
    File f(fopen(path.c_str(), "r"));
    return Key(f ? PEM_read_PrivateKey(f.get(), nullptr, nullptr, nullptr) : nullptr);
}

// Good for at least another day.
bool fresh(X509 *c)
{
    time_t later = time(nullptr) + 24 * 3600;
    // X509_cmp_time gives 0 for a time it can't read, so such a certificate counts as stale, as
    // does a null one.
    return c && X509_cmp_time(X509_get0_notAfter(c), &later) > 0;
}

} // namespace

TlsFiles ensureTlsFiles(const std::string &dir, const std::string &dnsName)
{
    // The name becomes part of a file name and of OpenSSL's comma-separated list of names, where a
    // slash or a comma would change the meaning.
    for (char c : dnsName)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            fail("the certificate name may hold only letters, digits, '-' and '.'");
    std::filesystem::create_directories(dir);
    // Hubs starting together must not make two CAs.
    const int lock = open((dir + "/lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    // Closing the descriptor releases the lock, and the destructor does so on a throw as well as
    // on return.
    struct Unlock {
        int fd;
        ~Unlock()
        {
            if (fd >= 0)
                close(fd);
        }
    } unlock{lock};
    // Each name has its own pair of files, so certificates for several names can share the folder
    // and its CA.
    const std::string stem = dnsName.empty() ? dir + "/server" : dir + "/server-" + dnsName;
    TlsFiles f{dir + "/ca.pem", stem + ".pem", stem + "-key.pem"};
    // A name that is an address is named as one (the network's address of a hub it announces).
    unsigned char ip[16];
    const bool isIP
        = inet_pton(AF_INET, dnsName.c_str(), ip) == 1 || inet_pton(AF_INET6, dnsName.c_str(), ip) == 1;
    const std::string altNames
        = dnsName.empty() ? "DNS:localhost,IP:127.0.0.1,IP:::1" : (isIP ? "IP:" : "DNS:") + dnsName;
    const std::string caKeyFile = dir + "/ca-key.pem";

    Cert ca = readCert(f.caFile);
    Key caKey = readKey(caKeyFile);
    // The key must match the certificate: if a run stops between the two writes below, the
    // mismatch shows here and both are made again.
    if (!fresh(ca.get()) || !caKey || X509_check_private_key(ca.get(), caKey.get()) != 1) {
        caKey = newKey();
        ca = makeCert(caKey.get(), "Quillbay demo hub CA", nullptr, nullptr, 3650, true);
        writePem(caKeyFile, nullptr, caKey.get());
        writePem(f.caFile, ca.get(), nullptr);
    }
    Cert server = readCert(f.certFile);
    Key serverKey = readKey(f.keyFile);
    // Checks the signature itself, as every CA made here has the same subject name. After a new CA
    // the old server certificate fails this test and is replaced in the same call.
    const bool signedByCa = server && X509_verify(server.get(), X509_get0_pubkey(ca.get())) == 1;
    if (!fresh(server.get()) || !signedByCa || !serverKey
        || X509_check_private_key(server.get(), serverKey.get()) != 1) {
        serverKey = newKey();
        server = makeCert(serverKey.get(), dnsName.empty() ? "localhost" : dnsName.c_str(), ca.get(),
            caKey.get(), 397, false, altNames);
        writePem(f.keyFile, nullptr, serverKey.get());
        writePem(f.certFile, server.get(), nullptr);
    }
    return f;
}
