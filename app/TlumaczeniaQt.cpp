/*
 * Loads Qt's base translations for the default locale and installs the translator only if that
 * loading succeeded.
 */
#include "TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool WczytajTlumaczeniaQt(QTranslator& tlumaczenia) {
  return tlumaczenia.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
         QCoreApplication::installTranslator(&tlumaczenia);
}
