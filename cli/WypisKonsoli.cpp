/*
 * Writes lines to standard streams and gathers the load statistics as captioned text. The values
 * are read from the window's labels, so LinieStatystyk has to follow the load that fills them.
 */
#include "WypisKonsoli.h"

#include <utility>

void WypiszLinie(std::FILE* strumien, const std::string& linia) {
  std::fwrite(linia.data(), 1, linia.size(), strumien);
  std::fputc('\n', strumien);
  // Flushed so that a line shows immediately even when the stream is a pipe.
  std::fflush(strumien);
}

std::vector<std::string> LinieStatystyk(const FrontEnd& okno) {
  const std::pair<const char*, Kontrolka> statystyki[] = {
      {"Liczba obiektów: ", Kontrolka::lObiektow},
      {"Liczba atrybutów: ", Kontrolka::lAtrybutow},
      {"Liczba klas: ", Kontrolka::lKlas},
      {"Największa klasa: ", Kontrolka::lNajliczniejsza},
      {"Najmniejsza klasa: ", Kontrolka::lNajmniejsza},
  };
  std::vector<std::string> linie;
  for (const auto& [podpis, etykieta] : statystyki) linie.push_back(podpis + okno.Tekst(etykieta));
  return linie;
}
