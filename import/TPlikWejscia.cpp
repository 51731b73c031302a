#include "TPlikWejscia.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "BladImportu.h"
#include "OpisBledu.h"

namespace {

constexpr std::string_view ZnacznikKolejnosci = "\xEF\xBB\xBF";

}  // namespace

TPlikWejscia::TPlikWejscia(const std::string& nazwa) : nazwa_(nazwa) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer; a regular file reads the same either way.
  deskryptor_ = ::open(nazwa.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (deskryptor_ < 0) throw BladPliku(nazwa_, OpisBledu(errno));
  struct stat opis {};
  if (::fstat(deskryptor_, &opis) != 0) {
    const int kod = errno;
    ::close(deskryptor_);
    throw BladPliku(nazwa_, OpisBledu(kod));
  }
  // The file is read twice (its columns, then its rows): only a regular file can be.
  if (!S_ISREG(opis.st_mode)) {
    ::close(deskryptor_);
    throw BladNiezwyklegoPliku(nazwa_, opis.st_mode);
  }
}

TPlikWejscia::~TPlikWejscia() { ::close(deskryptor_); }

std::size_t TPlikWejscia::Doczytaj(std::size_t od) {
  for (;;) {
    const ssize_t przeczytane = ::read(deskryptor_, bufor_.get() + od, RozmiarBufora - od);
    if (przeczytane >= 0) return static_cast<std::size_t>(przeczytane);
    if (errno != EINTR) throw BladPliku(nazwa_, OpisBledu(errno));
  }
}

std::string_view TPlikWejscia::Czytaj() {
  std::size_t dlugosc = Doczytaj(0);
  if (!poczatek_) return {bufor_.get(), dlugosc};
  poczatek_ = false;
  // The mark is looked for in the first three bytes, however the reads come.
  while (dlugosc > 0 && dlugosc < ZnacznikKolejnosci.size()) {
    const std::size_t dalej = Doczytaj(dlugosc);
    if (dalej == 0) break;
    dlugosc += dalej;
  }
  std::string_view kawalek(bufor_.get(), dlugosc);
  if (kawalek.starts_with(ZnacznikKolejnosci)) kawalek.remove_prefix(ZnacznikKolejnosci.size());
  // A file of the mark alone still has a first piece: an empty one would read as its end.
  if (kawalek.empty() && dlugosc > 0) return Czytaj();
  return kawalek;
}

void TPlikWejscia::NaPoczatek() {
  if (::lseek(deskryptor_, 0, SEEK_SET) != 0) throw BladPliku(nazwa_, OpisBledu(errno));
  poczatek_ = true;
}

std::size_t TLicznikLinii::KoniecLinii(std::string_view tekst) {
  const void* const lf = std::memchr(tekst.data(), '\n', tekst.size());
  const std::size_t doLF = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - tekst.data()) : tekst.size();
  const void* const cr = std::memchr(tekst.data(), '\r', doLF);
  if (cr) return static_cast<std::size_t>(static_cast<const char*>(cr) - tekst.data());
  return lf ? doLF : std::string_view::npos;
}

TNumerLinii TLicznikLinii::LiczbaKoncow(std::string_view tekst) {
  TNumerLinii konce = 0;
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' || (tekst[i] == '\n' && (i == 0 || tekst[i - 1] != '\r'))) ++konce;
  }
  return konce;
}
