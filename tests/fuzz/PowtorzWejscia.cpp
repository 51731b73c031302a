// Runs the fuzz target once on every saved input: the files named, and the files of the folders named.
// Built without libFuzzer, so the ordinary and the checked test builds replay the corpus and every
// input that once failed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "OdstepWejsc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, std::size_t rozmiar);

int main(int argc, char** argv) {
  OdstepKazdegoWejscia = true;
  std::vector<std::filesystem::path> pliki;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& wpis : std::filesystem::directory_iterator(argv[i]))
        if (wpis.is_regular_file()) pliki.push_back(wpis.path());
    } else {
      pliki.emplace_back(argv[i]);
    }
  }
  std::sort(pliki.begin(), pliki.end());
  for (const auto& plik : pliki) {
    std::ifstream strumien(plik, std::ios::binary);
    if (!strumien) {
      std::cerr << "cannot read " << plik.string() << "\n";
      return 1;
    }
    const std::string bajty{std::istreambuf_iterator<char>(strumien), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bajty.data()), bajty.size());
  }
  std::cout << std::to_string(pliki.size()) << " inputs loaded\n";
  return pliki.empty() ? 1 : 0;
}
