// make_bench_transcript FILE: writes the benchmark transcript as UTF-8.
#include "transcript_fixture.h"

#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    // Exit status 2 means a wrong argument count, 1 a file that could not be opened or written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bench_transcript FILE\n");
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    // WriteOnly empties an existing file first.
    if (!f.open(QIODevice::WriteOnly) || f.write(benchTranscript().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
