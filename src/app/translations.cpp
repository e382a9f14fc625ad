#include "app/translations.h"
#include "app/applog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
QString installed;
}

void translations::install(const QString &language)
{
    if (!installed.isEmpty())
        return;
    const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
    if (!language.isEmpty())
        QLocale::setDefault(locale);
    // Looked up last installed first: ours ahead of Qt's.
    static QTranslator qt, own;
    if (qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt);
    // English is a translation too: it holds the singular and plural forms of counted texts.
    if (!own.load(locale, QStringLiteral("quillbaytv"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        (void)own.load(QStringLiteral(":/i18n/quillbaytv_en.qm"));
    QCoreApplication::installTranslator(&own);
    installed = own.language().isEmpty() ? QStringLiteral("en") : own.language();
    qCInfo(lcApp, "language %s, locale %s", qPrintable(installed), qPrintable(QLocale().name()));
}

QString translations::installedLanguage()
{
    return installed;
}
