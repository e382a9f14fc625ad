#pragma once
// A private CA and a loopback server certificate signed by it, made once into a folder and reused.
#include <string>

struct TlsFiles {
    std::string caFile;
    std::string certFile;
    std::string keyFile;
};

// Reuses the files in dir when they are still good, otherwise makes new ones. The server
// certificate names localhost, 127.0.0.1 and ::1, or only dnsName when one is given (a certificate
// for the wrong host, signed by the same CA). Throws std::runtime_error when it can do neither.
TlsFiles ensureTlsFiles(const std::string &dir, const std::string &dnsName = {});
