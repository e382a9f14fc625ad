// The TV's power over HDMI-CEC, through libcec's own callbacks as libcec calls them: what makes
// the box report the TV away (standby, another source made active), what brings it back (the TV
// waking, this box routed to, a key from the TV's remote) and when it asks to be the active
// source again; with cec-standby=off (no away callback) nothing is reported. And the report as
// the screens read it: TvPower.away in QML.
#include "app/bootstrap.h"
#include "app/input/cecinput.h"
#include "app/input/remoteinputs.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>
#include <memory>
#include <vector>

using namespace CEC;

namespace {

// Filled by record(), a plain function with no object to keep results in. The tests that use it
// clear it first.
std::vector<bool> g_reports;
void record(bool away)
{
    g_reports.push_back(away);
}

// Format() sets the sender, the broadcast destination and the opcode, and the parameters must
// follow it, as they are appended to the command it set up.
cec_command command(
    cec_logical_address from, cec_opcode opcode, std::initializer_list<uint8_t> parameters = {})
{
    cec_command c;
    cec_command::Format(c, from, CECDEVICE_BROADCAST, opcode);
    for (uint8_t p : parameters)
        c.PushBack(p);
    return c;
}

// cmd counts for Command steps and activated for Source steps; run() ignores them for the other
// kinds.
struct Step {
    enum { Command, Source, Key } kind;
    cec_command cmd;
    bool activated = false;
};

Step standby()
{
    return {Step::Command, command(CECDEVICE_TV, CEC_OPCODE_STANDBY)};
}
Step tvAsksForSource()
{
    return {Step::Command, command(CECDEVICE_TV, CEC_OPCODE_REQUEST_ACTIVE_SOURCE)};
}
// The sender is a parameter so that the same status can come from the TV, which matters, or from
// another device, which must not.
Step powerOn(cec_logical_address from)
{
    return {Step::Command, command(from, CEC_OPCODE_REPORT_POWER_STATUS, {CEC_POWER_STATUS_ON})};
}
// False means that another device has become the active source, true that the TV has switched to
// this box.
Step source(bool activated)
{
    return {Step::Source, {}, activated};
}
Step key()
{
    return {Step::Key, {}};
}

} // namespace

// Needed for the vectors to travel through QVariant, which is how QTest stores the columns and
// QFETCH takes them out.
Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::vector<bool>)

class CecPowerTest : public QObject {
    Q_OBJECT
private slots:
    // The reports are the changes passed to the callback, in order, and reclaims counts how often
    // the box asked to be the active source again. Standby followed by the TV's request gives
    // true, then false, with 1 reclaim.
    void transitions_data()
    {
        QTest::addColumn<std::vector<Step>>("steps");
        QTest::addColumn<std::vector<bool>>("reports");
        QTest::addColumn<int>("reclaims");
        QTest::addColumn<bool>("awayAtEnd");

        QTest::newRow("standby, then the TV wakes and asks")
            << std::vector{standby(), tvAsksForSource()} << std::vector{true, false} << 1 << false;
        QTest::newRow("standby, then the TV says it is on")
            << std::vector{standby(), powerOn(CECDEVICE_TV)} << std::vector{true, false} << 1 << false;
        QTest::newRow("standby: another device's power is not the TV's")
            << std::vector{standby(), powerOn(CECDEVICE_RECORDINGDEVICE1)} << std::vector{true} << 0 << true;
        QTest::newRow("standby twice is one report")
            << std::vector{standby(), standby()} << std::vector{true} << 0 << true;
        // Being away because of another source is unlike being away in standby: the TV's request
        // ends standby but does not end this.
        QTest::newRow("another source: a request for the source is not ours to answer")
            << std::vector{source(false), tvAsksForSource()} << std::vector{true} << 0 << true;
        // No reclaim here: the TV has already made this box the active source, so there is nothing
        // to ask for.
        QTest::newRow("another source, then the TV routes back to this box")
            << std::vector{source(false), source(true)} << std::vector{true, false} << 0 << false;
        QTest::newRow("another source, then a key from the TV's remote")
            << std::vector{source(false), key()} << std::vector{true, false} << 1 << false;
        // The standby adds no second report, as the TV is away already, but it does change what
        // ends the absence: the request that was ignored two rows up now brings the TV back, with
        // 1 reclaim.
        QTest::newRow("another source, then standby, then the TV wakes")
            << std::vector{source(false), standby(), tvAsksForSource()} << std::vector{true, false} << 1
            << false;
        QTest::newRow("a key while the TV is here changes nothing")
            << std::vector{key()} << std::vector<bool>{} << 0 << false;
    }

    void transitions()
    {
        QFETCH(std::vector<Step>, steps);
        QFETCH(std::vector<bool>, reports);
        QFETCH(int, reclaims);
        QFETCH(bool, awayAtEnd);
        g_reports.clear();
        CecInput cec;
        // Set before any event is played, since without a callback nothing is reported, as
        // offLeavesTheTvAlone() shows.
        cec.onAway(&record);
        run(cec, steps);
        QCOMPARE(g_reports, reports);
        QCOMPARE(cec.reclaims(), reclaims);
        QCOMPARE(cec.away(), awayAtEnd);
    }

    void offLeavesTheTvAlone()
    {
        g_reports.clear();
        CecInput cec;
        // No onAway() call comes before this. With one, the standby alone would give a report and
        // make away() true.
        run(cec, {standby(), source(false), key(), tvAsksForSource()});
        QVERIFY(g_reports.empty());
        QCOMPARE(cec.reclaims(), 0);
        QVERIFY(!cec.away());
    }

    // From libcec's thread, as the plugin reports it, to the property the screens bind to.
    void screensSeeTheTvAway()
    {
        QQmlEngine engine;
        bootstrap::prepareEngine(engine);
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nimport Quillbay.Toolkit\nQtObject { property bool away: TvPower.away }",
            QUrl(QStringLiteral("qrc:/Quillbay/Test/TvPower.qml")));
        // create() passes ownership to the caller, so the object is held here and goes before the
        // engine it was made in.
        std::unique_ptr<QObject> screen(c.create());
        QVERIFY2(screen, qPrintable(c.errorString()));
        QCOMPARE(screen->property("away").toBool(), false);
        CecInput cec;
        cec.onAway(&TvPower::report);
        // The event is sent from a second thread, as libcec does. Joining it proves that the
        // callback has run, not that QML has seen the result, so the check below keeps the event
        // loop turning until the property changes.
        std::thread libcec([&] { run(cec, {standby()}); });
        libcec.join();
        QTRY_COMPARE(screen->property("away").toBool(), true);
        run(cec, {tvAsksForSource()});
        QTRY_COMPARE(screen->property("away").toBool(), false);
    }

    void neverPutsTheBoxToSleep()
    {
        CecInput cec;
        // With this flag set, libcec would power off the box when the TV goes into standby. The
        // cast makes QCOMPARE compare and print a number instead of a character.
        QCOMPARE(int(cec.configuration().bPowerOffOnStandby), 0);
    }

private:
    // Plays the steps through the callback table in the configuration, handing back callbackParam
    // as libcec would, so the input's own handlers run without an adapter.
    static void run(CecInput &cec, const std::vector<Step> &steps)
    {
        libcec_configuration &config = cec.configuration();
        // A failed QVERIFY returns from this helper and not from the test, but the test is still
        // marked as failed.
        QVERIFY(config.callbacks && config.callbacks->commandReceived && config.callbacks->sourceActivated);
        for (const Step &s : steps) {
            switch (s.kind) {
            case Step::Command:
                config.callbacks->commandReceived(config.callbackParam, &s.cmd);
                break;
            case Step::Source:
                config.callbacks->sourceActivated(
                    config.callbackParam, CECDEVICE_PLAYBACKDEVICE1, s.activated);
                break;
            case Step::Key: {
                // libcec reports a key twice: on the press with a duration of 0, and on the
                // release with the time held, here 120 ms. Both are sent as one Key step, and the
                // table expects one report and one reclaim from the pair.
                const cec_keypress press{CEC_USER_CONTROL_CODE_SELECT, 0};
                config.callbacks->keyPress(config.callbackParam, &press);
                const cec_keypress release{CEC_USER_CONTROL_CODE_SELECT, 120};
                config.callbacks->keyPress(config.callbackParam, &release);
                break;
            }
            }
        }
    }
};

// Supplies main() with an application object, which the QML test needs. The moc file is included
// after the class because a Q_OBJECT class defined in a source file has its generated code
// compiled with it.
QTEST_MAIN(CecPowerTest)
#include "cec_power_test.moc"
