/*
 * Asks for a file name in a save dialog and writes a byte array to the chosen file. The dialog's
 * fileSelected signal drives the rest: it records the folder, calls ZapiszCaly and shows any error
 * text it returns. The recorded folder is shared by all later dialogs.
 */
#include "ZapisPliku.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <string_view>

#include "Kontrolka.h"
#include "TPlikCaly.h"

namespace {
// The folder of the last file saved: the next dialog opens there while it exists, otherwise in the
// working folder, where the window's files are.
QString& OstatniFolder() {
  // Empty until a first name is confirmed, and lost when the process ends.
  static QString folder;
  return folder;
}
QString FolderDialogu() {
  return !OstatniFolder().isEmpty() && QDir(OstatniFolder()).exists() ? OstatniFolder() : QDir::currentPath();
}
}  // namespace

std::optional<QString> ZapiszCaly(const QString& sciezka, const QByteArray& tresc) {
  try {
    TPlikCaly plik(QFile::encodeName(sciezka).toStdString());
    plik.Pisz(std::string_view(tresc.constData(), static_cast<std::size_t>(tresc.size())));
    // Success is reported only after this returns; a BladZapisu from any step becomes the error
    // text.
    plik.Zakoncz();
    return std::nullopt;
  } catch (const BladZapisu& blad) {
    // The system's words come in the locale's encoding.
    return QStringLiteral("%1: nie można zapisać pliku (%2).").arg(sciezka, QString::fromLocal8Bit(blad.Opis()));
  }
}

void ZapiszPrzezDialog(QWidget* rodzic, const QString& tytul, const QString& rodzaj, const QString& rozszerzenie,
                       const QString& nazwa, QByteArray tresc) {
  auto* dialog = new QFileDialog(rodzic, tytul);
  dialog->setObjectName(QStringLiteral("DialogZapisu"));
  // open() returns at once, so the dialog lives on the heap and closing it frees it.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setNameFilters(
      {QStringLiteral("%1 (*.%2)").arg(rodzaj, rozszerzenie), QStringLiteral("Wszystkie pliki (*)")});
  dialog->setDefaultSuffix(rozszerzenie);
  dialog->setDirectory(FolderDialogu());
  dialog->selectFile(nazwa);
  // With rodzic as context, the connection ends with it, so the lambda never uses a destroyed
  // parent.
  QObject::connect(dialog, &QFileDialog::fileSelected, rodzic, [rodzic, tresc = std::move(tresc)](const QString& plik) {
    // Set before writing, so a failed save also moves the next dialog here.
    OstatniFolder() = QFileInfo(plik).absolutePath();
    const std::optional<QString> blad = ZapiszCaly(plik, tresc);
    if (!blad) return;
    auto* komunikat =
        new QMessageBox(QMessageBox::NoIcon, QString::fromUtf8(TytulOkna), *blad, QMessageBox::Ok, rodzic);
    komunikat->setAttribute(Qt::WA_DeleteOnClose);
    komunikat->open();
  });
  dialog->open();
}
