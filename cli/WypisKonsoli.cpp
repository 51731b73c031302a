#include "WypisKonsoli.h"

#include <utility>

void WypiszLinie(std::FILE* strumien, const std::string& linia) {
  std::fwrite(linia.data(), 1, linia.size(), strumien);
  std::fputc('\n', strumien);
  std::fflush(strumien);
}

void WypiszStatystyki(const FrontEnd& okno) {
  const std::pair<const char*, Kontrolka> statystyki[] = {
      {"Liczba obiektów: ", Kontrolka::lObiektow},
      {"Liczba atrybutów: ", Kontrolka::lAtrybutow},
      {"Liczba klas: ", Kontrolka::lKlas},
      {"Największa klasa: ", Kontrolka::lNajliczniejsza},
      {"Najmniejsza klasa: ", Kontrolka::lNajmniejsza},
  };
  for (const auto& [podpis, etykieta] : statystyki) WypiszLinie(stdout, podpis + okno.Tekst(etykieta));
}
