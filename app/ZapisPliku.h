#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QWidget;

// Saving what a window shows to a file the user names.

// The save dialog, over rodzic alone and without holding anything up (a run goes on behind it); once
// a name is confirmed, the content is written there whole or not at all, and a failure is told in a
// message naming the file. The content is taken when this is called, so it is what was shown then.
// rozszerzenie is the file kind's suffix, added to a name typed without one.
void ZapiszPrzezDialog(QWidget* rodzic, const QString& tytul, const QString& rodzaj, const QString& rozszerzenie,
                       const QString& nazwa, QByteArray tresc);

// The file is there whole, or left as it was with no temporary file beside it (TPlikCaly: a device or
// a FIFO is written in place); then the error's text, beginning with the file's name.
std::optional<QString> ZapiszCaly(const QString& sciezka, const QByteArray& tresc);
