#pragma once

#include <QLocale>
#include <QString>

// A date-time (days since 1899-12-30, local time) as the locale's short date and, unless it is
// exactly midnight, a space and the locale's long time without the time zone.
QString TekstDatyICzasu(double dataCzas, const QLocale& lokalizacja);
