#pragma once

#include <QLatin1String>
#include <QWidget>

// A control of the given kind under rodzic, named as the window's code and tests find it; argumenty go
// before the parent to its constructor (a caption, an orientation).
template <typename T, typename... Argumenty>
T* Utworz(QWidget* rodzic, const char* nazwa, Argumenty... argumenty) {
  T* kontrolka = new T(argumenty..., rodzic);
  kontrolka->setObjectName(QLatin1String(nazwa));
  return kontrolka;
}
