// The viewer's choices on disk: resume positions, running times, the captions choice; a damaged
// file and an abrupt exit lose nothing else.
#include "hub/settings.h"
#include "state/viewerchoices.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>

namespace {

class ViewerChoicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<QSettings>(dir.filePath("resume.ini"), QSettings::IniFormat);
        choices = std::make_unique<ViewerChoices>(settings.get());
    }

    // Members are destroyed in reverse order, so choices goes before the QSettings it points to,
    // and both go before the directory that holds the file.
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<ViewerChoices> choices;
};

} // namespace

TEST_F(ViewerChoicesTest, ResumePositions)
{
    EXPECT_EQ(choices->resumePosition(42), 0);
    QSignalSpy changed(choices.get(), &ViewerChoices::resumeChanged);
    // 60 is kept and 59.9 below is not, so these two values pin the shortest position worth
    // resuming from both sides.
    EXPECT_TRUE(choices->saveResume(42, 60));
    EXPECT_EQ(choices->resumePosition(42), 60);
    EXPECT_TRUE(choices->saveResume(42, 1234.5));
    EXPECT_EQ(choices->resumePosition(42), 1234.5);
    EXPECT_EQ(settings->value("resume.tape.42").toDouble(), 1234.5);
    // A position that is too short still returns true, and it removes the 1234.5 stored before
    // instead of leaving it to be resumed.
    EXPECT_TRUE(choices->saveResume(42, 59.9));
    EXPECT_FALSE(settings->contains("resume.tape.42"));
    EXPECT_EQ(choices->resumePosition(42), 0);
    // A negative tape number is a key like any other.
    EXPECT_TRUE(choices->saveResume(-3, 90));
    EXPECT_EQ(choices->resumePosition(-3), 90);
    EXPECT_TRUE(choices->clearResume(-3));
    EXPECT_EQ(choices->resumePosition(-3), 0);
    // Not-a-number counts as too short: the call succeeds but stores nothing.
    EXPECT_TRUE(choices->saveResume(7, std::nan("")));
    EXPECT_FALSE(settings->contains("resume.tape.7"));
    // Three changes for tape 42, two for -3 and one for 7: a save that ends up storing nothing
    // still signals.
    EXPECT_EQ(changed.count(), 6);
    EXPECT_EQ(changed[0][0].toLongLong(), 42);
}

TEST_F(ViewerChoicesTest, RunningTimesBesideTheResumePositions)
{
    QSignalSpy changed(choices.get(), &ViewerChoices::resumeChanged);
    EXPECT_EQ(choices->tapeDuration(42), 0);
    EXPECT_TRUE(choices->saveDuration(42, 419.96));
    EXPECT_EQ(choices->tapeDuration(42), 419.96);
    // 420.2 is only 0.24 away from the stored 419.96, so the old value stays; 421 is 1.04 away and
    // replaces it.
    EXPECT_TRUE(choices->saveDuration(42, 420.2)); // the same running time, read again: no write
    EXPECT_EQ(settings->value("duration.tape.42").toDouble(), 419.96);
    EXPECT_TRUE(choices->saveDuration(42, 421));
    EXPECT_EQ(choices->tapeDuration(42), 421);
    // Unlike saveResume, which accepts not-a-number as "nothing to resume", saveDuration reports
    // false for values that can't be a running time and keeps the stored one.
    for (double bad : {0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(choices->saveDuration(42, bad)) << bad;
    EXPECT_EQ(choices->tapeDuration(42), 421);
    // The end of a tape takes its resume position, never its running time.
    EXPECT_TRUE(choices->saveResume(42, 300));
    EXPECT_TRUE(choices->clearResume(42));
    EXPECT_EQ(choices->tapeDuration(42), 421);
    // The durations 419.96 and 421, the save at 300 and the clear make four; the skipped 420.2 and
    // the refused values signal nothing.
    EXPECT_EQ(changed.count(), 4);

    // A file of resume positions alone reads as before; a hand-damaged line hides neither kind.
    choices.reset();
    // QSettings writes pending changes when destroyed, so it must be gone before the file is
    // replaced by hand; choices goes first because it uses it.
    settings.reset();
    QFile f(dir.filePath("resume.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The lone "[" is the damaged line. Entries on both sides of it must still be read, and tape 2
    // has no duration, so it reads as 0.
    f.write("[General]\nresume.tape.1=125.5\n[\nduration.tape.1=180.04\nresume.tape.2=90\n");
    f.close();
    settings = std::make_unique<QSettings>(dir.filePath("resume.ini"), QSettings::IniFormat);
    choices = std::make_unique<ViewerChoices>(settings.get());
    EXPECT_EQ(choices->resumePosition(1), 125.5);
    EXPECT_EQ(choices->resumePosition(2), 90);
    EXPECT_EQ(choices->tapeDuration(1), 180.04);
    EXPECT_EQ(choices->tapeDuration(2), 0);
}

TEST_F(ViewerChoicesTest, CaptionsChoiceIsKept)
{
    // Until the viewer chooses, the captions setting (off here); then the choice, on disk.
    EXPECT_FALSE(choices->captions());
    QSignalSpy changed(choices.get(), &ViewerChoices::captionsChanged);
    choices->setCaptions(true);
    EXPECT_TRUE(choices->captions());
    EXPECT_EQ(settings->value("captions").toString(), "on");
    // Choosing the same value again is no change, so the count stays at one.
    choices->setCaptions(true);
    EXPECT_EQ(changed.count(), 1);
    Settings on = Settings::current();
    on.viewer.captions = true;
    // The current settings are shared by the whole process; the old ones are put back at the end
    // so later tests don't see captions switched on.
    const Settings before = Settings::current();
    Settings::setCurrent(on);
    choices->setCaptions(false);
    // A second object over the same QSettings has only the stored value to go by.
    ViewerChoices again(settings.get());
    EXPECT_FALSE(again.captions()); // the choice wins over the setting
    // With the key gone the same object falls back to the setting, which is now on, so the choice
    // is looked up at each call.
    settings->remove("captions");
    EXPECT_TRUE(again.captions());
    Settings::setCurrent(before);
}

// The child saves with the default file and dies at once, skipping every destructor.
TEST(ViewerChoicesResume, SurvivesAnAbruptExit)
{
    QProcess child;
    // The child is this same program; it inherits the environment set in main, and so writes into
    // the parent's temporary configuration directory.
    child.start(QCoreApplication::applicationFilePath(), {"--save-resume-and-die"});
    ASSERT_TRUE(child.waitForFinished(20000));
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();

    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/quillbay/resume.ini";
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // With no QSettings given, the object opens the default file, the one the child wrote.
    ViewerChoices fresh(nullptr);
    EXPECT_EQ(fresh.resumePosition(42), 3725.25);
    EXPECT_EQ(fresh.resumePosition(43), 0);
}

int main(int argc, char **argv)
{
    QTemporaryDir config;
    // The child finds the marker already set and keeps the inherited directory; with one of its
    // own, the parent would look for the file in the wrong place. All this comes before any
    // QSettings is made.
    if (qEnvironmentVariableIsEmpty("QUILLBAY_CHOICES_TEST_CHILD")) {
        // never touch the real user's files
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", config.filePath("etc").toLocal8Bit());
        qputenv("QUILLBAY_CHOICES_TEST_CHILD", "1");
    }
    QCoreApplication app(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--save-resume-and-die") {
        ViewerChoices choices(nullptr);
        choices.saveResume(43, 100);
        choices.saveResume(42, 3725.25);
        // 10 is too short to keep, so this removes the 100 saved above; the parent checks that the
        // removal reached the disk too.
        choices.saveResume(43, 10);
        // _Exit runs no destructors and no exit handlers, so only what the saves themselves wrote
        // out survives.
        std::_Exit(0);
    }
    Settings::setCurrent(Settings{});
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
