#include "app/bootstrap.h"
#include "app/applog.h"
#include "app/stationcolors.h"
#include "app/translations.h"
#include "hub/settings.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSurfaceFormat>
#include <cstdio>
#include <malloc.h>

namespace {

// A box runs for days while players, pictures and textures come and go; glibc's defaults keep
// what was freed. Every mpv handle starts a score of threads, and glibc gives threads heaps of
// their own (up to eight per core) that keep what was freed in them: with a player made and
// dropped at each broadcast, the news channel grew by a hundred MiB and more. Two heaps stay
// flat (MALLOC_ARENA_MAX, when set, decides instead). And with a fixed mmap threshold each large
// block is mapped on its own and returned when freed, instead of the threshold rising and the
// freed blocks staying scattered through the heap for good. Before any thread starts.
void keepTheHeapSmall()
{
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

// Tags our sound as film playback for the sound server; it must happen before any audio
// stream opens. Nothing here can stop start-up.
void tagAudioAsFilm()
{
    const QByteArray pulse = qgetenv("PULSE_PROP");
    if (!pulse.contains("media.role"))
        qputenv("PULSE_PROP", pulse.isEmpty() ? QByteArray("media.role=video") : pulse + " media.role=video");
    if (qEnvironmentVariableIsEmpty("PULSE_PROP_media.role"))
        qputenv("PULSE_PROP_media.role", "video");
    if (qEnvironmentVariableIsEmpty("PIPEWIRE_PROPS"))
        qputenv("PIPEWIRE_PROPS", "{ media.role = Movie }");
}

} // namespace

void bootstrap::beforeApplication()
{
    keepTheHeapSmall();
    tagAudioAsFilm();
    // The video item draws through mpv's OpenGL render API inside the scene graph.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    // Eight bits a channel: without asking, EGL under a Wayland compositor (cage) may hand out
    // R5G6B5, and the night gradient and the door cards band.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    QSurfaceFormat::setDefaultFormat(format);
}

bool bootstrap::useSettings(const QStringList &args, const char *program)
{
    auto loaded = Settings::load(Settings::commandLineIn(args));
    if (const SettingError *err = std::get_if<SettingError>(&loaded)) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(err->message));
        return false;
    }
    Settings::setCurrent(std::get<Settings>(loaded));
    return true;
}

void bootstrap::applyLook(QGuiApplication &app)
{
    translations::install(Settings::current().viewer.language);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    const QColor navy = QColor::fromRgb(palette::navy), navyLight = QColor::fromRgb(palette::navyLight),
                 cream = QColor::fromRgb(palette::cream), gold = QColor::fromRgb(palette::gold);
    QPalette p;
    p.setColor(QPalette::Window, navy);
    p.setColor(QPalette::WindowText, cream);
    p.setColor(QPalette::Base, navyLight);
    p.setColor(QPalette::AlternateBase, navy);
    p.setColor(QPalette::Text, cream);
    p.setColor(QPalette::Button, navyLight);
    p.setColor(QPalette::ButtonText, cream);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, gold);
    p.setColor(QPalette::HighlightedText, navy);
    QColor placeholder = cream;
    placeholder.setAlpha(128);
    p.setColor(QPalette::PlaceholderText, placeholder);
    p.setColor(QPalette::ToolTipBase, navyLight);
    p.setColor(QPalette::ToolTipText, cream);
    p.setColor(QPalette::Light, QColor(40, 48, 90));
    p.setColor(QPalette::Midlight, QColor(30, 38, 76));
    p.setColor(QPalette::Mid, QColor(24, 30, 66));
    p.setColor(QPalette::Dark, QColor(8, 11, 26));
    p.setColor(QPalette::Shadow, Qt::black);
    app.setPalette(p);
    useEmojiFallback();
    QFont f(QStringLiteral("Inter"));
    f.setPixelSize(24);
    app.setFont(f);
}

void bootstrap::useEmojiFallback()
{
    const QString emoji = QStringLiteral("Noto Color Emoji");
    // A substitute is where a family's missing glyphs are looked for first, ahead of the
    // system's monochrome symbol fonts.
    for (const char *family : {"Inter", "JetBrains Mono", "Liberation Serif"})
        QFont::insertSubstitution(QString::fromLatin1(family), emoji);
    if (!QFontDatabase::hasFamily(emoji))
        qCWarning(lcApp,
            "no %s font: emoji in hub texts will not draw in colour (Debian package fonts-noto-color-emoji)",
            qPrintable(emoji));
}

void bootstrap::prepareEngine(QQmlEngine &engine)
{
    // The player plugin sits on disk beside its qmldir: in a build tree next to bin/, installed
    // under the library folder. Every other module is linked in and found in the resources,
    // which are added last so that they come first.
    translations::install(Settings::current().viewer.language); // once; hosts without applyLook too
    engine.setUiLanguage(translations::installedLanguage()); // Qt.uiLanguage: the keyboard's letters
    const QDir bin(QCoreApplication::applicationDirPath());
    engine.addImportPath(bin.absoluteFilePath(QStringLiteral(QUILLBAY_QML_RELATIVE)));
    engine.addImportPath(bin.absoluteFilePath(QStringLiteral("../qml")));
    engine.addImportPath(QStringLiteral("qrc:/"));
}
