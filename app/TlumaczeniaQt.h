#pragma once

class QTranslator;

// Qt's own texts (message box buttons, the file dialog, the edit menus) in the language of the user's
// locale, from Qt's translations (Debian: qt6-translations-l10n), installed into the application for
// the translator's life. False where there are none for that language: they stay in English.
bool WczytajTlumaczeniaQt(QTranslator& tlumaczenia);
