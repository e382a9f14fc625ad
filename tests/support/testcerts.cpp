/*
 * Makes three certificate pairs on the first call and hands out the same set afterwards; separate
 * folders keep the stranger's CA apart from the one in caFile.
 */
#include "support/testcerts.h"
#include "hub/tlscert.h"

#include <QTemporaryDir>
#include <stdexcept>

const TestCerts &TestCerts::get()
{
    static const TestCerts certs = [] {
        // Static so that the folder outlives this lambda: the result holds only paths, and
        // QTemporaryDir deletes its files when destroyed.
        static QTemporaryDir tmp;
        if (!tmp.isValid())
            throw std::runtime_error("no temporary folder for the test certificates");
        const std::string trusted = (tmp.path() + QStringLiteral("/trusted")).toStdString();
        const std::string other = (tmp.path() + QStringLiteral("/stranger")).toStdString();
        const auto pair = [](const TlsFiles &f) {
            return Pair{QString::fromStdString(f.certFile), QString::fromStdString(f.keyFile)};
        };
        const TlsFiles host = ensureTlsFiles(trusted);
        TestCerts c;
        c.caFile = QString::fromStdString(host.caFile);
        c.host = pair(host);
        c.wrongHost = pair(ensureTlsFiles(trusted, "elsewhere.example"));
        c.stranger = pair(ensureTlsFiles(other));
        return c;
    }();
    return certs;
}
