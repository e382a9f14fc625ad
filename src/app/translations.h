#pragma once
// The screens' language: the language setting's locale, else the system's (LANG, LANGUAGE).
// Installs the application's translation for it (English when there is none) and, where Debian's
// Qt translations are installed, Qt's own texts (network errors); a language setting also becomes
// the default locale, so dates and numbers follow it. Once per process, before any screen loads.
#include <QString>

namespace translations {
void install(const QString &language);
// The locale whose translation was installed, as "es", "fr" or "en".
QString installedLanguage();
} // namespace translations
