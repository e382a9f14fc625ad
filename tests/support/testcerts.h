#pragma once
// Certificates for tests, made once per process into a temporary folder by the demo hub's own
// certificate maker.
#include <QString>

struct TestCerts {
    struct Pair {
        QString cert, key;
    };
    QString caFile; // the test CA
    Pair host; // signed by the test CA for 127.0.0.1, ::1 and localhost
    Pair wrongHost; // signed by the test CA for elsewhere.example only
    Pair stranger; // for 127.0.0.1 too, but from a CA nobody trusts

    static const TestCerts &get(); // throws std::runtime_error when they cannot be made
};
