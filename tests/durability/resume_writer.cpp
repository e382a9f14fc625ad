// Helper process for the resume durability tests.
//   resume_writer write FILE ID   saves positions 60, 61, 62, ... for ID forever, printing each
//                                 value after saveResume has returned
//   resume_writer read FILE ID... prints each ID's resume position, one per line
#include "state/viewerchoices.h"

#include <QCoreApplication>
#include <QSettings>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    QSettings settings(args[2], QSettings::IniFormat);
    ViewerChoices choices(&settings);
    if (args[1] == QLatin1String("write")) {
        const qint64 id = args[3].toLongLong();
        for (qint64 i = 0;; ++i) {
            choices.saveResume(id, 60.0 + double(i));
            std::printf("%lld\n", static_cast<long long>(60 + i));
            std::fflush(stdout);
        }
    }
    for (qsizetype i = 3; i < args.size(); ++i)
        std::printf("%.17g\n", choices.resumePosition(args[i].toLongLong()));
    return 0;
}
