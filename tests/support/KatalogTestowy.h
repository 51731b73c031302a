#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

// A fresh temporary folder for one test's files, removed with everything in it at the end.
class KatalogTestowy {
 public:
  KatalogTestowy() {
    std::string wzor = (std::filesystem::temp_directory_path() / "knn-dane-XXXXXX").string();
    sciezka_ = ::mkdtemp(wzor.data());
  }
  ~KatalogTestowy() {
    std::error_code blad;
    std::filesystem::remove_all(sciezka_, blad);
  }
  KatalogTestowy(const KatalogTestowy&) = delete;
  KatalogTestowy& operator=(const KatalogTestowy&) = delete;

  std::string Sciezka(const std::string& nazwa) const { return (sciezka_ / nazwa).string(); }
  const std::filesystem::path& Folder() const { return sciezka_; }

  // Writes the bytes exactly as given and returns the file's path.
  std::string Zapisz(const std::string& nazwa, std::string_view bajty) const {
    const std::string plik = Sciezka(nazwa);
    std::ofstream(plik, std::ios::binary).write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
    return plik;
  }

  // The bytes before, a hole of zero bytes that takes no disk, and the bytes after; the file's path.
  std::string ZapiszZDziura(const std::string& nazwa, std::string_view przed, off_t dziura, std::string_view po) const {
    const std::string plik = Zapisz(nazwa, przed);
    const int deskryptor = ::open(plik.c_str(), O_WRONLY);
    const off_t miejsce = static_cast<off_t>(przed.size()) + dziura;
    const bool zapisane = deskryptor >= 0 && ::ftruncate(deskryptor, miejsce + static_cast<off_t>(po.size())) == 0 &&
                          ::pwrite(deskryptor, po.data(), po.size(), miejsce) == static_cast<ssize_t>(po.size());
    if (deskryptor >= 0) ::close(deskryptor);
    return zapisane ? plik : "";
  }

 private:
  std::filesystem::path sciezka_;
};
