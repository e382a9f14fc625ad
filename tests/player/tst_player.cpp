// The player's pieces that need no picture: failure wording from mpv's log, the information
// panel's items, who asks for the frame of a new picture, and the screensaver hold over a real
// session bus (run under dbus-run-session).
#include "player/captionsource.h"
#include "player/framepacing.h"
#include "player/mpvengine.h"
#include "player/screensaverinhibitor.h"
#include "screens/tape/quick/tapeformat.h"
#include "support/deadlines.h"

#include <QDBusConnection>
#include <QtTest>

// Checks the player's helpers without opening a window. The table-driven tests pair a _data slot
// with the slot of the same name, which Qt Test runs once for each row. Those tests call functions
// that turn a log line, a playlist, a tape or a series of steps into a value that can be compared.
// The screensaver tests need a running event loop and a session bus. There this class plays the
// desktop's service: it records the calls that reach it and hands out predictable cookies, so a
// test can tell which grant was given back.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;
    // Incremented before it is returned, so the first grant is 42, the next 43 and the third 44.
    // The expected strings in screensaverHeldWhileActive depend on this start value.
    uint next = 41;
public slots:
    // The slot's name, parameter types and uint result form the D-Bus signature that callers see,
    // because the object is registered with ExportAllSlots. Renaming it or changing a type would
    // stop calls from reaching it.
    uint Inhibit(const QString &app, const QString &reason)
    {
        calls << QStringLiteral("Inhibit %1 / %2").arg(app, reason);
        return ++next;
    }
    void UnInhibit(uint cookie) { calls << QStringLiteral("UnInhibit %1").arg(cookie); }
};

class PlayerTest : public QObject {
    Q_OBJECT
private slots:
    void failureWording_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The expected text is a sentence for the viewer, a line break, then the log's own detail
        // without its "http: " prefix and trailing newline.
        QTest::newRow("404") << "http: HTTP error 404 Not Found\n"
                             << "The hub doesn't have this tape's stream.\nHTTP error 404 Not Found";
        // A status without a reason phrase must still be recognised, and 503 gets a different
        // sentence from 404.
        QTest::newRow("status only") << "HTTP error 503\n"
                                     << "The hub couldn't send this tape's stream just now.\nHTTP error 503";
        QTest::newRow("forbidden") << "HTTP error 403 Forbidden\n"
                                   << "The hub wouldn't send this tape's stream.\nHTTP error 403 Forbidden";
        QTest::newRow("untrusted")
            << "tls: The certificate is NOT trusted. The certificate issuer is unknown.\n"
            << "The hub's certificate couldn't be trusted, so the tape wasn't played.\n"
               "The certificate is NOT trusted. The certificate issuer is unknown.";
        QTest::newRow("refused")
            << "tcp: Connection to tcp://127.0.0.1:9 failed: Connection refused\n"
            << "The tape couldn't be reached.\nConnection to tcp://127.0.0.1:9 failed: Connection refused";
        // Said on every plain-http load: not a reason for anything.
        QTest::newRow("option chatter") << "Could not set AVOption tls_verify='1'\n"
                                        << "";
        // An empty expectation means the line yields no message at all, even though it does report
        // a failure.
        QTest::newRow("nothing useful") << "Failed to recognize file format.\n"
                                        << "";
    }
    void failureWording()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(MpvEngine::describeLogLine(line), expected);
    }

    // Where a stream's captions file is: only a finished rendition of one file gives one.
    void captionsFile_data()
    {
        QTest::addColumn<QByteArray>("master");
        QTest::addColumn<QByteArray>("rendition");
        QTest::addColumn<QString>("expected");
        // French is listed first but English is the default, so taking the first subtitle entry
        // would fail the first row. The comma inside the quoted name "French, Canada" must not be
        // taken as the end of an attribute, or the URI after it could be misread. The audio entry
        // also has a URI and must be passed over.
        const QByteArray master = "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",URI=\"audio.m3u8\"\n"
                                  "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"cc\",NAME=\"French, "
                                  "Canada\",DEFAULT=NO,URI=\"fr/subs.m3u8\"\n"
                                  "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"cc\",NAME=\"English\",DEFAULT=YES,"
                                  "URI=\"en/subs.m3u8\"\n"
                                  "#EXT-X-STREAM-INF:BANDWIDTH=1200000,SUBTITLES=\"cc\"\npicture.m3u8\n";
        const QByteArray one = "#EXTM3U\n#EXTINF:150.000,\ncaptions.vtt\n#EXT-X-ENDLIST\n";
        // Two relative steps are resolved: en/subs.m3u8 against the master's address gives
        // /streams/7/en/subs.m3u8, and captions.vtt against that gives /streams/7/en/captions.vtt.
        QTest::newRow("default rendition, one file")
            << master << one << "https://hub.example/streams/7/en/captions.vtt";
        // The copy is needed because replace() edits in place and master is const. With both
        // entries at DEFAULT=NO, the earlier one, French, is chosen.
        QTest::newRow("first rendition without a default") << QByteArray(master).replace(
            "DEFAULT=YES", "DEFAULT=NO") << one << "https://hub.example/streams/7/fr/captions.vtt";
        // Without #EXT-X-ENDLIST the playlist may still grow, so its one file can't be taken as
        // the whole of the captions.
        QTest::newRow("sliding rendition") << master << QByteArray("#EXTM3U\n#EXTINF:2,\na.vtt\n") << "";
        QTest::newRow("several files")
            << master << QByteArray("#EXTM3U\n#EXTINF:2,\na.vtt\n#EXTINF:2,\nb.vtt\n#EXT-X-ENDLIST\n") << "";
        QTest::newRow("no rendition")
            << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\np.m3u8\n") << one << "";
        QTest::newRow("not a playlist") << QByteArray("<html>captions.vtt</html>") << one << "";
    }
    void captionsFile()
    {
        QFETCH(QByteArray, master);
        QFETCH(QByteArray, rendition);
        QFETCH(QString, expected);
        const QUrl base(QStringLiteral("https://hub.example/streams/7/index.m3u8"));
        const QUrl playlist = CaptionSource::renditionPlaylist(master, base);
        // The rendition is read only when the master named a playlist. Rows that expect no
        // rendition can therefore pass a valid one-file playlist and still expect an empty URL.
        const QUrl file = playlist.isEmpty() ? QUrl() : CaptionSource::singleFile(rendition, playlist);
        QCOMPARE(file.toString(), expected);
    }

    void metadataItems_data()
    {
        QTest::addColumn<VHSCover>("cover");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("subtitle");
        VHSCover full;
        full.title = QStringLiteral("Budget Hearing");
        full.genre = QStringLiteral("Council Chamber Classic");
        full.bodyName = QStringLiteral("Quillbay City Council");
        full.synopsis = QStringLiteral("Long night.");
        VHSCover noSynopsis = full;
        noSynopsis.synopsis.clear();
        QTest::newRow("full") << full << QStringList{"title", "subtitle", "description", "publisher"}
                              << QString::fromUtf8("Council Chamber Classic \u00b7 Quillbay City Council");
        QTest::newRow("no synopsis") << noSynopsis << QStringList{"title", "subtitle", "publisher"}
                                     << QString::fromUtf8(
                                            "Council Chamber Classic \u00b7 Quillbay City Council");
        // The subtitle is never empty: its separator is always there.
        QTest::newRow("bare") << VHSCover{} << QStringList{"subtitle", "publisher"}
                              << QString::fromUtf8(" \u00b7 ");
    }
    void metadataItems()
    {
        QFETCH(VHSCover, cover);
        QFETCH(QStringList, keys);
        QFETCH(QString, subtitle);
        const QVariantList items = TapeFormat::metadata(cover);
        QStringList got;
        // Values are compared here only for items that are present. A missing or misplaced item is
        // caught by comparing the key lists after the loop, which also fixes their order.
        for (const QVariant &v : items) {
            const QVariantMap m = v.toMap();
            got << m.value("key").toString();
            if (m.value("key") == "subtitle")
                QCOMPARE(m.value("value").toString(), subtitle);
            if (m.value("key") == "publisher")
                QCOMPARE(m.value("value").toString(), QStringLiteral("Reelhaven Home Video"));
        }
        QCOMPARE(got, keys);
    }

    void coverFromTape()
    {
        // A caller with only the tape gets the same items its cover would give.
        Tape tape;
        tape.id = 1022;
        tape.title = QStringLiteral("City Council Work Session");
        tape.meetingDate = QStringLiteral("2026-12-24");
        tape.body = TapeBody{QStringLiteral("quillbay-city-council"), QStringLiteral("Quillbay City Council"),
            QStringLiteral("council")};
        const VHSCover cover = TapeFormat::cover(tape);
        QCOMPARE(cover.title, QStringLiteral("City Council Work Session"));
        QCOMPARE(cover.bodyName, QStringLiteral("Quillbay City Council"));
        const QVariantList items = TapeFormat::metadata(cover);
        // Guards the index below: title, subtitle and publisher are the least this tape should
        // give, with the subtitle second.
        QVERIFY(items.size() >= 3);
        QVERIFY(items[1].toMap().value("value").toString().endsWith(
            QString::fromUtf8(" \u00b7 Quillbay City Council")));
        // The tape sets no genre, so cover() has to supply one itself.
        QVERIFY(!cover.genre.isEmpty());
    }

    void streamURL() { QVERIFY(TapeFormat::streamURL(Tape{}).isEmpty()); }

    // Steps, a millisecond apart: "start" (the render thread says a frame is being drawn),
    // "draw" (the render thread draws a picture into a frame), "pic"
    // (mpv has a new picture), "seek" (one is sent), "shown" (the frame is on screen), "+N" (N ms
    // more pass). What each picture and frame leads to: "item" (the item is asked), "wait" (the
    // render thread will say), "again" (it draws a frame now), "drop" (it lets the picture go),
    // "-" (nothing). No picture may be left to no one, and none of the new place dropped.
    void framePacing_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("renderer that never says") << "draw pic pic"
                                                  << "item item";
        QTest::newRow("between frames") << "shown pic"
                                        << "- item";
        QTest::newRow("while a frame is drawn") << "shown draw pic shown"
                                                << "- wait again";
        // Two pictures waiting on the same frame lead to one further draw, not two.
        QTest::newRow("two in one frame") << "shown draw pic pic shown"
                                          << "- wait wait again";
        QTest::newRow("after the frame") << "shown draw shown pic"
                                         << "- - item";
        QTest::newRow("frame with nothing new") << "shown draw shown shown"
                                                << "- - -";
        // The picture comes 101 ms after the draw, and the frame is still expected to be shown, so
        // the picture waits for it.
        QTest::newRow("slow frame still shown") << "shown draw +100 pic +100 shown"
                                                << "- wait again";
        // Here the picture comes 301 ms after the draw. By then the frame is given up, and the
        // item is asked, since waiting for a report that may never come would strand the picture.
        QTest::newRow("frame never shown") << "shown draw +300 pic"
                                           << "- item";
        QTest::newRow("and then a frame drawn") << "shown draw +300 pic draw pic shown"
                                                << "- item wait again";
        // A start that is reported late, after the draw and the picture, must not wipe out the
        // waiting picture.
        QTest::newRow("frame said after its picture") << "shown draw pic start shown"
                                                      << "- wait again";
        QTest::newRow("frame without a picture") << "shown start pic shown"
                                                 << "- wait again";
        QTest::newRow("its picture after the start") << "shown start draw pic start shown"
                                                     << "- wait again";
        // The picture was made before the seek, so it shows the old place and is let go when the
        // frame is shown.
        QTest::newRow("left by a seek") << "shown draw pic seek shown"
                                        << "- wait drop";
        QTest::newRow("the seek's own") << "shown draw seek pic shown"
                                        << "- wait again";
        // The later picture belongs to the new place, so its arrival turns what would have been a
        // drop into another draw.
        QTest::newRow("old one, then the seek's") << "shown draw pic seek pic shown"
                                                  << "- wait wait again";
        QTest::newRow("the seek's after the drop") << "shown draw pic seek shown pic"
                                                   << "- wait drop item";
        QTest::newRow("seek between frames") << "shown seek pic draw pic shown"
                                             << "- item wait again";
    }

    void framePacing()
    {
        QFETCH(QString, steps);
        QFETCH(QString, expected);
        FramePacing pacing;
        // The clock is read once and then moved by hand, so the rows don't sleep and the machine's
        // speed can't change the result.
        auto now = FramePacing::Clock::now();
        QStringList got;
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            // "+100" advances time by 100 ms and matches no branch below, so it adds nothing to
            // the results. Only "pic" and "shown" add a word, which is why the expected lists are
            // shorter than the steps.
            now += std::chrono::milliseconds(step.startsWith(QLatin1Char('+')) ? step.mid(1).toInt() : 1);
            if (step == QLatin1String("start")) {
                pacing.frameStarted(now);
            } else if (step == QLatin1String("draw")) {
                pacing.drawing(now);
            } else if (step == QLatin1String("pic")) {
                got << (pacing.picture(now) ? "item" : "wait");
            } else if (step == QLatin1String("seek")) {
                pacing.seeking(now);
            } else if (step == QLatin1String("shown")) {
                const FramePacing::Next next = pacing.shown();
                got << (next == FramePacing::Next::Draw   ? "again"
                        : next == FramePacing::Next::Drop ? "drop"
                                                          : "-");
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), expected);
    }

    void screensaverSilentWithoutService()
    {
        ScreenSaverInhibitor inhibitor;
        inhibitor.setActive(true);
        // Gives the event loop time for an unanswered or refused request to come back. Qt Test
        // runs slots in declaration order, so the fake service of the next test isn't on the bus
        // yet.
        QTest::qWait(300);
        QVERIFY(!inhibitor.held());
        inhibitor.setActive(false);
    }

    void screensaverHeldWhileActive()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "needs a session bus (dbus-run-session)");
        FakeScreenSaver fake;
        QVERIFY(bus.registerService("org.freedesktop.ScreenSaver"));
        QVERIFY(bus.registerObject("/org/freedesktop/ScreenSaver", &fake, QDBusConnection::ExportAllSlots));

        {
            // The inner scope ends while a hold is active, which tests that destroying the
            // inhibitor gives it back.
            ScreenSaverInhibitor inhibitor;
            inhibitor.setActive(true);
            QTRY_VERIFY(inhibitor.held());
            QCOMPARE(fake.calls, QStringList{"Inhibit QuillbayTV / Playing a tape"});
            inhibitor.setActive(false); // paused
            QTRY_COMPARE(fake.calls.size(), 2);
            QCOMPARE(fake.calls.last(), QStringLiteral("UnInhibit 42"));
            QVERIFY(!inhibitor.held());
            inhibitor.setActive(true); // playing again
            // The second grant must have arrived before the scope closes, so that this case stays
            // distinct from the unanswered request tested further down.
            QTRY_VERIFY(inhibitor.held());
        } // closed while playing
        // The four calls are Inhibit, UnInhibit 42, Inhibit and UnInhibit 43.
        QTRY_COMPARE(fake.calls.size(), 4);
        QCOMPARE(fake.calls.last(), QStringLiteral("UnInhibit 43"));

        // Paused before the desktop answered: what it grants is given back at once.
        fake.calls.clear();
        ScreenSaverInhibitor quick;
        quick.setActive(true);
        // No event loop runs between these two calls, so the reply can't have been handled yet.
        // The cookie has to be released once it arrives.
        quick.setActive(false);
        QTRY_COMPARE(fake.calls.size(), 2);
        // Clearing the call list left the cookie counter alone, so this third grant is 44.
        QCOMPARE(fake.calls.last(), QStringLiteral("UnInhibit 44"));
        QVERIFY(!quick.held());

        // Taken off the bus while the local fake object still exists.
        bus.unregisterObject("/org/freedesktop/ScreenSaver");
        bus.unregisterService("org.freedesktop.ScreenSaver");
    }
};

// Runs on a QCoreApplication, so no display is needed, yet there is still an event loop for D-Bus
// replies and the QTRY checks.
QTEST_GUILESS_MAIN(PlayerTest)
#include "tst_player.moc"
