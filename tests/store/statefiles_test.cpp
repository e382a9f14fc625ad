// Where the resume positions live, and the one-time move from the configuration folder.
#include "state/statefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A home of the test's own: config, state and a plain file where a folder is wanted.
struct Home {
    QTemporaryDir dir;
    Home()
    {
        qputenv("HOME", dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toLocal8Bit());
        qputenv("XDG_STATE_HOME", (dir.path() + "/state").toLocal8Bit());
    }
    QString oldFile() const { return dir.path() + "/config/quillbay/resume.ini"; }
    QString newFile() const { return dir.path() + "/state/quillbay/resume.ini"; }
    static void write(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

} // namespace

TEST(StateFiles, TheOldFileIsCarriedOverOnce)
{
    Home home;
    EXPECT_EQ(statefiles::resumeFile(), home.newFile());
    EXPECT_FALSE(QFileInfo::exists(home.newFile())); // nothing is made before it is needed

    home.write(home.oldFile(), "[General]\nresume.tape.7=125\n");
    EXPECT_EQ(statefiles::resumeFile(), home.newFile());
    EXPECT_EQ(Home::read(home.newFile()), "[General]\nresume.tape.7=125\n");
    EXPECT_FALSE(QFileInfo::exists(home.oldFile()));

    // An old file appearing again later never replaces the state that is there.
    home.write(home.oldFile(), "[General]\nresume.tape.7=999\n");
    EXPECT_EQ(statefiles::resumeFile(), home.newFile());
    EXPECT_EQ(Home::read(home.newFile()), "[General]\nresume.tape.7=125\n");
    EXPECT_EQ(Home::read(home.oldFile()), "[General]\nresume.tape.7=999\n");
}

TEST(StateFiles, UnsetOrRelativeStateHomeMeansLocalState)
{
    Home home;
    const QString fallback = home.dir.path() + "/.local/state/quillbay/resume.ini";
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(statefiles::resumeFile(), fallback);
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(statefiles::resumeFile(), fallback);
}

TEST(StateFiles, WhenTheMoveCannotBeMadeTheOldFileStaysInUse)
{
    Home home;
    Home::write(home.dir.path() + "/state", "a file where the state folder belongs");
    home.write(home.oldFile(), "[General]\nresume.tape.7=125\n");
    EXPECT_EQ(statefiles::resumeFile(), home.oldFile());
    EXPECT_EQ(Home::read(home.oldFile()), "[General]\nresume.tape.7=125\n");
}
