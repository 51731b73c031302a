#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <array>
#include <chrono>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Format.h"
#include "Klasyfikator.h"
#include "OknoTestowe.h"
#include "PoleLogu.h"
#include "Stres.h"
#include "TLogikaOkna.h"
#include "ZasobyProcesu.h"

namespace {

constexpr int Atrybuty = 8;

// Eight attributes, three classes of twelve, 24 test objects of small whole values.
QByteArray LosowyZbior(std::mt19937& losowe, int obiektow) {
  QByteArray tekst;
  for (int i = 0; i < obiektow; ++i) {
    const int klasa = i % 3 + 1;
    for (int j = 0; j < Atrybuty; ++j) tekst += QByteArray::number(static_cast<int>(losowe() % 10) + klasa) + ' ';
    tekst += QByteArray::number(klasa) + '\n';
  }
  return tekst;
}

}  // namespace

class StresOknaTest : public QObject {
  Q_OBJECT

 private slots:
  // Fresh windows one after the other, each running a command from its button on 16 threads (a
  // search of either kind, a sweep or a single run), and at a random moment a Stop click or the
  // window's close: no crash, no hang, no thread left behind, a closed window closes, and the log
  // holds exactly the evaluations done, with the plain evaluator's accuracies and the result line
  // that follows from them.
  void stopsAndClosesAtRandomMomentsLeaveNothingBehind() {
    std::mt19937 dane(11);
    const QByteArray trening = LosowyZbior(dane, 36), test = LosowyZbior(dane, 24);
    std::vector<int32_t> wszystkieK;
    for (int32_t K = 1; K <= 12; ++K) wszystkieK.push_back(K);
    std::map<std::pair<std::string, int32_t>, std::string> wzorce;

    // Qt paints on a pool of threads of its own, which grows and shrinks as it likes: those are not
    // counted.
    constexpr std::string_view PulaQt = "Thread (pooled)";
    TStraznikZawieszenia straznik(std::chrono::seconds(120));
    const int watkiPrzed = LiczbaWatkowProcesu(PulaQt);
    const std::string nazwyPrzed = NazwyWatkowProcesu();
    TPetlaStresu petla("StresOkna", 16, 4.0);
    while (petla.Dalej()) {
      OknoTestowe t;
      t.Plik("tst.tab", trening);
      t.Plik("trn.tab", test);
      TForm1& okno = t.Utworz();
      QTest::mouseClick(t.Znajdz<QPushButton>("Button1"), Qt::LeftButton);
      QVERIFY(t.Odpowiedzi.Komunikaty.isEmpty());
      t.Znajdz<QSlider>("tbWatki")->setValue(4);
      const std::string separator = okno.SeparatorDziesietny();
      const TDokladnoscWzorcowa wzorzec = [&](const std::string& maska, int32_t K) {
        auto [miejsce, nowe] = wzorce.try_emplace({maska, K});
        if (nowe)
          miejsce->second =
              FormatujStalo(Klasyfikuj(okno.Logika().Dane, okno.Logika().Odleglosc, K, maska, false, okno), 4, ".");
        std::string tekst = miejsce->second;
        return tekst.replace(1, 1, separator);
      };

      enum { Przeszukanie, PrzeszukanieWszystkichK, Przeglad, Pojedynczy };
      const int rodzaj = petla.Losuj(0, 3);
      auto* przycisk = t.Znajdz<QPushButton>(std::array{"Button4", "Button5", "Button3", "Button2"}[rodzaj]);
      const int32_t K = petla.Losuj(1, 12);
      okno.UstawTekst(Kontrolka::eK, std::to_string(K));
      std::string maska;
      auto* lista = t.Znajdz<QListWidget>("lAtrybuty");
      for (int i = 0; i < Atrybuty; ++i) {
        const bool zaznaczony = petla.Losuj(0, 1) == 1;
        lista->item(i)->setCheckState(zaznaczony ? Qt::Checked : Qt::Unchecked);
        maska += zaznaczony ? '1' : '0';
      }

      // The single run has no Stop: its button is disabled while it runs.
      const bool zamknij = rodzaj == Pojedynczy || petla.Losuj(0, 1) == 1;
      bool wykonane = false;
      QTimer zegar;
      zegar.setSingleShot(true);
      connect(&zegar, &QTimer::timeout, &okno, [&] {
        wykonane = true;
        if (zamknij)
          okno.close();
        else
          QTest::mouseClick(przycisk, Qt::LeftButton);
      });
      zegar.start(petla.Losuj(0, 60));
      QTest::mouseClick(przycisk, Qt::LeftButton);
      zegar.stop();
      straznik.Odnow();

      okno.LiczbaLiniiLogu();  // brings the collected lines into the document
      std::vector<std::string> log;
      for (const QString& linia : t.Znajdz<PoleLogu>("Log")->toPlainText().split('\n'))
        log.push_back(linia.toStdString());
      if (rodzaj == Pojedynczy) {
        const std::string blad = BladPojedynczego(log, maska, K, wzorzec);
        QVERIFY2(blad.empty(), blad.c_str());
      } else {
        const std::string wynik =
            rodzaj == Przeglad
                ? WynikPrzegladu(log, maska, 12, wzorzec, separator)
                : WynikKombinacji(log, Atrybuty, 4, rodzaj == Przeszukanie ? std::vector<int32_t>{K} : wszystkieK,
                                  wzorzec, separator);
        QVERIFY2(!wynik.starts_with("!"), wynik.c_str());
        QCOMPARE(LiniaWyniku(log), wynik);
      }
      QCOMPARE(okno.Logika().WykonywaneKomendy, 0);
      QCOMPARE(t.PracujaceWatki(), 0);
      QCOMPARE(przycisk->property("Tag").toInt(), 0);
      if (wykonane && zamknij)
        QTRY_VERIFY(!okno.isVisible());
      else
        QVERIFY(okno.isVisible());
      QVERIFY(t.Odpowiedzi.Komunikaty.isEmpty());
    }
    std::cout << "StresOkna: " << std::to_string(petla.Iteracje()) << " windows\n";
    QVERIFY2(LiczbaWatkowPoChwili(watkiPrzed, PulaQt) == watkiPrzed,
             (nazwyPrzed + " | " + NazwyWatkowProcesu()).c_str());
  }
};

QTEST_MAIN(StresOknaTest)
#include "StresOknaTest.moc"
