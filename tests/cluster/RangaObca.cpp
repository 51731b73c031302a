// A rank of knn-batch's MPI job that breaks the ranks' protocol, for the tests of what rank 0 takes from
// the others: `ranga-obca OPIS PRZYPADEK`. It joins the ranks' comparison with the description saved in
// the file OPIS; without that file it gives none, saves rank 0's there and leaves with the refused run.
// Otherwise it waits for the search, sends the case's message (or, in bez-postepu, takes a chunk and
// reports no progress on it) and waits for the job to end. The cases udzial-... wait for the evaluation
// of a single run or a sweep instead, and send their share of it wrong (or, in udzial-cisza, nothing;
// in udzial-powoli, late).
#include <mpi.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The tags of knn-batch's messages (cluster/Klaster.cpp).
constexpr int Start = 1, Prosba = 2, Wynik = 4, Postep = 5, Koniec = 7, Ocena = 10, Udzial = 11;

std::string Porownaj(const std::string& opis) {
  int rozmiar = 0;
  MPI_Comm_size(MPI_COMM_WORLD, &rozmiar);
  const int dlugosc = static_cast<int>(opis.size());
  std::vector<int> dlugosci(static_cast<std::size_t>(rozmiar)), przesuniecia(static_cast<std::size_t>(rozmiar));
  MPI_Allgather(&dlugosc, 1, MPI_INT, dlugosci.data(), 1, MPI_INT, MPI_COMM_WORLD);
  int razem = 0;
  for (std::size_t r = 0; r < dlugosci.size(); ++r) {
    przesuniecia[r] = razem;
    razem += dlugosci[r];
  }
  std::string wszystkie(static_cast<std::size_t>(razem), '\0');
  MPI_Allgatherv(opis.data(), dlugosc, MPI_CHAR, wszystkie.data(), dlugosci.data(), przesuniecia.data(), MPI_CHAR,
                 MPI_COMM_WORLD);
  return wszystkie.substr(0, static_cast<std::size_t>(dlugosci[0]));
}

void Wyslij(int znacznik, const std::string& bajty) {
  MPI_Send(bajty.data(), static_cast<int>(bajty.size()), MPI_BYTE, 0, znacznik, MPI_COMM_WORLD);
}

}  // namespace

int main(int argc, char** argv) {
  MPI_Init(&argc, &argv);
  if (argc != 3) MPI_Abort(MPI_COMM_WORLD, 2);
  const std::string plik = argv[1], przypadek = argv[2];
  std::ifstream zapisany(plik, std::ios::binary);
  if (!zapisany) {
    std::ofstream(plik, std::ios::binary) << Porownaj("");
    MPI_Finalize();
    return 0;
  }
  Porownaj({std::istreambuf_iterator<char>(zapisany), std::istreambuf_iterator<char>()});

  std::vector<char> bufor(64);
  const bool udzial = przypadek.starts_with("udzial-");
  MPI_Recv(bufor.data(), static_cast<int>(bufor.size()), MPI_BYTE, 0, udzial ? Ocena : Start, MPI_COMM_WORLD,
           MPI_STATUS_IGNORE);
  if (przypadek == "udzial-krotki") {
    Wyslij(Udzial, std::string(5, '\0'));
  } else if (przypadek == "udzial-klasa") {
    // Rank 1's share of the test's 30 test objects on two ranks, 15, each given class 99.
    std::string wynik;
    for (int s = 0; s < 15; ++s) wynik += std::string("\x63\0\0\0", 4) + std::string(8, '\0');
    Wyslij(Udzial, wynik);
  } else if (przypadek == "udzial-powoli") {
    // Signs of life for 3 s, longer than the tests' --rank-timeout, then rank 1's share of the 30 test
    // objects on two ranks, each given class 1.
    for (int i = 0; i < 30; ++i) {
      Wyslij(Postep, std::string(8, '\0'));
      usleep(100000);
    }
    std::string wynik;
    for (int s = 0; s < 15; ++s) wynik += std::string("\1\0\0\0", 4) + std::string(8, '\0');
    Wyslij(Udzial, wynik);
  } else if (przypadek == "udzial-trafienia") {
    // Every K up to the one asked for (the bytes after the kind and the rule), each with 16 hits of 15.
    const int32_t K = static_cast<unsigned char>(bufor[2]);
    std::string wynik(std::string{static_cast<char>(K + 1), 0, 0, 0});
    for (int32_t k = 0; k < K; ++k) wynik += std::string("\x10\0\0\0", 4);
    Wyslij(Udzial, wynik);
  } else if (przypadek == "krotka-prosba") {
    Wyslij(Prosba, std::string(3, '\1'));
  } else if (przypadek == "indeks-poza-wyszukiwaniem") {
    std::string wynik(37, '\0');
    wynik[5] = 1;  // chunk 2^40
    Wyslij(Wynik, wynik);
  } else if (przypadek == "nieznana") {
    Wyslij(99, "");
  } else if (przypadek == "bez-postepu") {
    // Asks for a chunk, then only says, as a working rank does, that it has done nothing of it.
    Wyslij(Prosba, std::string("\1\0\0\0", 4));
    for (int jest = 0; !jest;) {
      Wyslij(Postep, std::string(8, '\0'));
      MPI_Iprobe(0, Koniec, MPI_COMM_WORLD, &jest, MPI_STATUS_IGNORE);
      usleep(100000);
    }
  }
  // Until rank 0 lets the ranks go, or the job is ended.
  for (MPI_Status stan{}; stan.MPI_TAG != Koniec;) {
    int bajty = 0;
    MPI_Probe(0, MPI_ANY_TAG, MPI_COMM_WORLD, &stan);
    MPI_Get_count(&stan, MPI_BYTE, &bajty);
    bufor.resize(static_cast<std::size_t>(std::max(bajty, 1)));
    MPI_Recv(bufor.data(), bajty, MPI_BYTE, 0, stan.MPI_TAG, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  }
  MPI_Finalize();
  return 0;
}
