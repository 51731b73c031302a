// The controls of the window: their arrangement, captions and start states.
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>

#include "Bevel.h"
#include "Odleglosci.h"
#include "PoleLogu.h"
#include "RamkaGrupy.h"
#include "TForm1.h"
#include "UkladKotwic.h"
#include "UtworzKontrolke.h"

namespace {

// Combined with | in the Dodaj calls below to say which edges a control is tied to. A call that
// names none gets the defaults.
constexpr unsigned L = KotwicaLewa, G = KotwicaGorna, P = KotwicaPrawa, D = KotwicaDolna;

// Sizes as designed at 96 dpi.
constexpr QSize RozmiarOkna{661, 592};
// Pixel heights at 96 dpi; Czcionka multiplies them by the scale, so code that uses one directly
// must do the same.
constexpr int WysokoscCzcionki = 11;
constexpr int WysokoscCzcionkiPanelu = 21;
constexpr int WysokoscCzcionkiLogu = 13;
constexpr int WysokoscPozycjiAtrybutow = 13;

// The designed faces first, then the closest ones a Debian system has. Regular unless made bold: a
// control's font is its own, nothing taken from its container (the log lies in the bold panel).
QFont Czcionka(const QStringList& rodziny, QFont::StyleHint rodzaj, int wysokosc, double skala) {
  QFont czcionka;
  czcionka.setFamilies(rodziny);
  czcionka.setStyleHint(rodzaj);
  // Pixels, not points: Qt scales point sizes by the screen's dpi itself, while here the text has
  // to grow by the same factor as the rectangles. A height of 11 at scale 1.25 gives 13.75,
  // rounded to 14.
  czcionka.setPixelSize(static_cast<int>(std::lround(wysokosc * skala)));
  // Setting the weight, even to the normal one, marks it as chosen, and Qt then no longer fills it
  // in from the parent widget's font. Without this line the log would turn bold inside Panel1.
  czcionka.setWeight(QFont::Normal);
  return czcionka;
}
QFont Bezszeryfowa(int wysokosc, double skala) {
  return Czcionka({"Tahoma", "DejaVu Sans Condensed", "DejaVu Sans"}, QFont::SansSerif, wysokosc, skala);
}
QFont Pogrubiona(QFont czcionka) {
  czcionka.setBold(true);
  return czcionka;
}

QString Poczatkowy(Kontrolka k) { return QString::fromStdString(PoczatkowyTekst(k)); }

// A caption sized to its text: a text wider than designed extends the label away from the edge it
// is aligned to, so right-aligned captions keep their right edges in line.
QLabel* Etykieta(UkladKotwic& uklad, QWidget* rodzic, const char* nazwa, const QString& tekst, QRect r, double skala,
                 Qt::Alignment wyrownanie = Qt::AlignLeft) {
  QLabel* etykieta = Utworz<QLabel>(rodzic, nazwa);
  etykieta->setTextFormat(Qt::PlainText);
  // Plain text is set first, so that a caption holding characters such as < is shown as it stands
  // and not read as markup.
  etykieta->setText(tekst);
  etykieta->setAlignment(wyrownanie | Qt::AlignVCenter);
  // The metrics give screen pixels while r is in design units, hence the division: 100 pixels at
  // scale 1.25 are 80 units. Rounding up keeps the last character from being cut.
  const int szerokosc = static_cast<int>(std::ceil(etykieta->fontMetrics().horizontalAdvance(tekst) / skala));
  if (szerokosc > r.width()) {
    // QRect::right() is left + width - 1, so the true edge is right() + 1. For {168, 32, 79, 13}
    // right() is 246; a text of 90 units moves the left side to 247 - 90 = 157 and the right edge
    // stays.
    if (wyrownanie & Qt::AlignRight)
      r.setLeft(r.right() + 1 - szerokosc);
    else
      r.setWidth(szerokosc);
  }
  uklad.Dodaj(etykieta, r);
  return etykieta;
}

}  // namespace

// Creates each control and fills the member pointers, which have no start values in the class, so
// no control may be used before this has run. Rectangles are in 96 dpi units, relative to the
// container whose UkladKotwic receives them. The clicks are not connected here; only the key
// filter of eK is installed.
void TForm1::UtworzKontrolki() {
  // At 120 dpi the scale is 1.25 and the window becomes 826 by 740 pixels.
  const double skala = logicalDpiX() / 96.0;
  setObjectName(QString::fromLatin1(NazwaKontrolki(Kontrolka::Okno).data()));
  setWindowTitle(Poczatkowy(Kontrolka::Okno));
  // Has to come before the controls are made: Etykieta measures captions in the font they inherit
  // from the window, and the bold font below is derived from it too.
  setFont(Bezszeryfowa(WysokoscCzcionki, skala));
  resize(QSize(static_cast<int>(std::lround(RozmiarOkna.width() * skala)),
               static_cast<int>(std::lround(RozmiarOkna.height() * skala))));
  // Each container gets a UkladKotwic of its own, built with the container's designed size. That
  // size must equal the one in the rectangle the container is placed with, as with 649 by 137 for
  // GroupBox1.
  auto& okno = *new UkladKotwic(this, RozmiarOkna, skala);
  const auto etykieta = [skala](UkladKotwic& uklad, QWidget* rodzic, const char* nazwa, const QString& tekst, QRect r,
                                Qt::Alignment wyrownanie = Qt::AlignLeft) {
    return Etykieta(uklad, rodzic, nazwa, tekst, r, skala, wyrownanie);
  };
  const QFont pogrubiona = Pogrubiona(font());

  // Files.
  GroupBox1 = Utworz<RamkaGrupy>(this, "GroupBox1");
  GroupBox1->setTitle(" Pliki ");
  okno.Dodaj(GroupBox1, {8, 8, 649, 137}, L | G | P);
  auto& pliki = *new UkladKotwic(GroupBox1, {649, 137}, skala);
  // A box that displays a path: it is read-only, so its text can be selected and copied but
  // changes only through code.
  const auto sciezka = [&](const char* nazwa, Kontrolka k, QRect r) {
    QLineEdit* edycja = Utworz<QLineEdit>(GroupBox1, nazwa);
    edycja->setText(Poczatkowy(k));
    edycja->setReadOnly(true);
    QPalette paleta = edycja->palette();
    // Painting the background in the button colour tells the user that the box takes no typing;
    // read-only alone would leave it looking like an ordinary input.
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Button));
    edycja->setPalette(paleta);
    pliki.Dodaj(edycja, r, L | G | P);
    return edycja;
  };
  const auto wybor = [&](const char* nazwa, Kontrolka k, QRect r) {
    QToolButton* przycisk = Utworz<QToolButton>(GroupBox1, nazwa);
    przycisk->setText(Poczatkowy(k));
    // A click leaves the focus where it was, and Tab passes the button by, which is why neither
    // choice button stands in the tab order at the end.
    przycisk->setFocusPolicy(Qt::NoFocus);
    pliki.Dodaj(przycisk, r, G | P);
    return przycisk;
  };
  Label1 = etykieta(pliki, GroupBox1, "Label1", "Dane treningowe:", {16, 24, 86, 13});
  eBazaWiedzy = sciezka("eBazaWiedzy", Kontrolka::eBazaWiedzy, {16, 39, 577, 21});
  // The box ends at 16 + 577 = 593, which leaves 17 units before the button. The box is anchored
  // on both sides and the button only on the right, so extra width goes to the box and the gap
  // stays.
  SpeedButton1 = wybor("SpeedButton1", Kontrolka::SpeedButton1, {610, 38, 23, 22});
  Label2 = etykieta(pliki, GroupBox1, "Label2", "Dane testowe:", {16, 66, 71, 13});
  eBazaTestowa = sciezka("eBazaTestowa", Kontrolka::eBazaTestowa, {16, 81, 577, 21});
  SpeedButton2 = wybor("SpeedButton2", Kontrolka::SpeedButton2, {610, 80, 23, 22});
  Button1 = Utworz<QPushButton>(GroupBox1, "Button1");
  Button1->setText(Poczatkowy(Kontrolka::Button1));
  pliki.Dodaj(Button1, {16, 108, 577, 25}, L | G | P);

  // Analysis.
  GroupBox2 = Utworz<RamkaGrupy>(this, "GroupBox2");
  GroupBox2->setTitle(" Analiza zawartości ");
  okno.Dodaj(GroupBox2, {8, 151, 649, 160}, L | G | P);
  auto& analiza = *new UkladKotwic(GroupBox2, {649, 160}, skala);
  const auto przycisk = [&](const char* nazwa, Kontrolka k, QRect r, unsigned kotwice = KotwiceDomyslne) {
    QPushButton* p = Utworz<QPushButton>(GroupBox2, nazwa);
    p->setText(Poczatkowy(k));
    // The property starts with a number, so a reader never meets the invalid QVariant that a
    // missing dynamic property returns.
    p->setProperty("Tag", 0);
    analiza.Dodaj(p, r, kotwice);
    return p;
  };
  const auto wartosc = [&](const char* nazwa, Kontrolka k, int gora) {
    // Wide enough for any count the store can hold.
    QLabel* l = etykieta(analiza, GroupBox2, nazwa, Poczatkowy(k), {264, gora, 90, 13});
    // The bold font comes after Etykieta has measured the text in the regular one, so it is the
    // designed 90 units that give the bold number its room.
    l->setFont(pogrubiona);
    return l;
  };
  lAtrybuty = Utworz<QListWidget>(GroupBox2, "lAtrybuty");
  // The list measures one item and uses its size for all, so items added later must share one
  // height.
  lAtrybuty->setUniformItemSizes(true);
  // The list is still empty here; the scaled height is kept in the member for the items that are
  // added later.
  wysokoscPozycjiAtrybutow_ = static_cast<int>(std::lround(WysokoscPozycjiAtrybutow * skala));
  analiza.Dodaj(lAtrybuty, {12, 32, 121, 117});
  Label3 = etykieta(analiza, GroupBox2, "Label3", "Atrybuty:", {12, 17, 47, 13});
  Label4 = etykieta(analiza, GroupBox2, "Label4", "Liczba obiektów:", {168, 32, 79, 13}, Qt::AlignRight);
  lObiektow = wartosc("lObiektow", Kontrolka::lObiektow, 32);
  lAtrybutow = wartosc("lAtrybutow", Kontrolka::lAtrybutow, 48);
  Label7 = etykieta(analiza, GroupBox2, "Label7", "Liczba atrybutów:", {161, 48, 86, 13}, Qt::AlignRight);
  Label8 = etykieta(analiza, GroupBox2, "Label8", "Liczba klas:", {193, 64, 54, 13}, Qt::AlignRight);
  lKlas = wartosc("lKlas", Kontrolka::lKlas, 64);
  Bevel1 = Utworz<Bevel>(GroupBox2, "Bevel1", Bevel::Lewa);
  analiza.Dodaj(Bevel1, {144, 32, 10, 117});
  Bevel2 = Utworz<Bevel>(GroupBox2, "Bevel2", Bevel::Lewa);
  analiza.Dodaj(Bevel2, {359, 32, 16, 117});
  Label5 = etykieta(analiza, GroupBox2, "Label5", "Liczba analizowanych sąsiadów (K):", {372, 47, 170, 13});
  eK = Utworz<QLineEdit>(GroupBox2, "eK");
  eK->setText(Poczatkowy(Kontrolka::eK));
  // Events meant for eK now reach TForm1::eventFilter first, which may keep them from the box.
  eK->installEventFilter(this);
  analiza.Dodaj(eK, {468, 62, 74, 21});
  Button2 = przycisk("Button2", Kontrolka::Button2, {372, 89, 170, 25});
  Label6 = etykieta(analiza, GroupBox2, "Label6", "Metoda odległości:", {161, 114, 90, 13});
  cbOdleglosci = Utworz<QComboBox>(GroupBox2, "cbOdleglosci");
  // Items are added in table order, so an item's index is also the index of its measure in
  // MiaryOdleglosci. Sorting the box or inserting another entry would break that match.
  for (const TMiaraOdleglosci& miara : MiaryOdleglosci) cbOdleglosci->addItem(QString::fromUtf8(miara.podpis));
  cbOdleglosci->setCurrentIndex(0);
  analiza.Dodaj(cbOdleglosci, {161, 128, 192, 21});
  Bevel3 = Utworz<Bevel>(GroupBox2, "Bevel3", Bevel::Gorna);
  analiza.Dodaj(Bevel3, {372, 39, 265, 9}, L | G | P);
  Button3 = przycisk("Button3", Kontrolka::Button3, {372, 124, 170, 25});
  Label10 = etykieta(analiza, GroupBox2, "Label10", "Największa klasa:", {163, 80, 84, 13}, Qt::AlignRight);
  lNajliczniejsza = wartosc("lNajliczniejsza", Kontrolka::lNajliczniejsza, 80);
  Label11 = etykieta(analiza, GroupBox2, "Label11", "Najmniejsza klasa:", {159, 95, 88, 13}, Qt::AlignRight);
  lNajmniejsza = wartosc("lNajmniejsza", Kontrolka::lNajmniejsza, 95);
  Button4 = przycisk("Button4", Kontrolka::Button4, {548, 89, 94, 25}, L | G | P);
  Button5 = przycisk("Button5", Kontrolka::Button5, {548, 124, 94, 25}, L | G | P);
  tbWatki = Utworz<QSlider>(GroupBox2, "tbWatki");
  tbWatki->setOrientation(Qt::Horizontal);
  // Five positions, 0 to 4. The start position set below must lie among them, because a slider
  // cuts a value outside its range to the nearer end.
  tbWatki->setRange(0, 4);
  tbWatki->setPageStep(2);
  tbWatki->setTickPosition(QSlider::TicksBelow);
  tbWatki->setTickInterval(1);
  tbWatki->setValue(PoczatkowaPozycjaWatkow);
  analiza.Dodaj(tbWatki, {521, 7, 126, 29}, L | G | P);
  Bevel4 = Utworz<Bevel>(GroupBox2, "Bevel4", Bevel::Gorna);
  analiza.Dodaj(Bevel4, {372, 118, 265, 9}, L | G | P);
  Label9 = etykieta(analiza, GroupBox2, "Label9", "Liczba wątków:", {443, 11, 73, 13});

  // Under the analysis: the log with its busy panel, the switches of the runs, the status.
  cbLoguj = Utworz<QCheckBox>(this, "cbLoguj");
  cbLoguj->setText(Poczatkowy(Kontrolka::cbLoguj));
  // Matches the start value true of loguj_, the copy that worker threads read; change both
  // together.
  cbLoguj->setChecked(true);
  okno.Dodaj(cbLoguj, {8, 554, 97, 17}, L | D);

  Panel1 = Utworz<QLabel>(this, "Panel1");
  Panel1->setTextFormat(Qt::PlainText);
  Panel1->setText(Poczatkowy(Kontrolka::Panel1));
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFont(Pogrubiona(Bezszeryfowa(WysokoscCzcionkiPanelu, skala)));
  QPalette srebrny = Panel1->palette();
  srebrny.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
  Panel1->setPalette(srebrny);
  // The panel is a label with the log lying on it. The log fills it except for one unit on each
  // side (647 of 649, 229 of 231), so the panel's own text can be read only while the log is
  // hidden.
  okno.Dodaj(Panel1, {8, 317, 649, 231}, L | G | P | D);
  auto& panel = *new UkladKotwic(Panel1, {649, 231}, skala);
  Log = Utworz<PoleLogu>(Panel1, "Log");
  // Liberation Mono has Courier New's widths; "monospace" is whatever fixed-pitch face the system has.
  Log->setFont(Czcionka({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "monospace"}, QFont::TypeWriter,
                        WysokoscCzcionkiLogu, skala));
  panel.Dodaj(Log, {1, 1, 647, 229}, L | G | P | D);

  Pasek = Utworz<QProgressBar>(this, "Pasek");
  // The same upper end as the start value of maksimumPaska_, so bar and member agree before the
  // first change.
  Pasek->setRange(0, 100);
  Pasek->setValue(0);
  Pasek->setTextVisible(false);
  okno.Dodaj(Pasek, {111, 554, 542, 16}, L | P | D);

  StatusBar = Utworz<QStatusBar>(this, "StatusBar");
  tekstStatusu_ = new QLabel(StatusBar);
  tekstStatusu_->setTextFormat(Qt::PlainText);
  tekstStatusu_->setText(Poczatkowy(Kontrolka::StatusBar));
  // With the width ignored, a long status text is cut off instead of forcing the window to grow;
  // the stretch factor of 1 below then gives the label the free space of the bar.
  tekstStatusu_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  StatusBar->addWidget(tekstStatusu_, 1);
  okno.Dodaj(StatusBar, {0, 573, 661, 19}, L | P | D);

  PopupMenu1 = Utworz<QMenu>(this, "PopupMenu1");
  // A priority entry carries its number in the Tag property, and UstawPriorytet takes the whole
  // action as its argument.
  const auto pozycja = [this](const char* nazwa, const char* podpis, int tag) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(podpis));
    a->setObjectName(QLatin1String(nazwa));
    a->setProperty("Tag", tag);
    return a;
  };
  Normalny1 = pozycja("Normalny1", "Normalny", 0);
  Wysoki1 = pozycja("Wysoki1", "Wysoki", 1);
  Rzeczywisty1 = pozycja("Rzeczywisty1", "Rzeczywisty", 2);
  // Below the priorities, which stay first: the window's own commands, "O programie" last.
  PopupMenu1->addSeparator();
  // These entries get no Tag. Read as a number, a missing property gives 0, the value of
  // Normalny1, so they must not be treated as priorities.
  const auto polecenie = [this](const char* nazwa, const char* podpis) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(podpis));
    a->setObjectName(QLatin1String(nazwa));
    return a;
  };
  Importuj1 = polecenie("Importuj1", "Importuj dane...");
  Wyniki1 = polecenie("Wyniki1", "Wyniki...");
  Walidacja1 = polecenie("Walidacja1", "Walidacja krzyżowa...");
  ZapiszLog1 = polecenie("ZapiszLog1", "Zapisz log...");
  OProgramie1 = polecenie("OProgramie1", "O programie");

  QWidget* const kolejnosc[] = {eBazaWiedzy, eBazaTestowa, Button1, lAtrybuty, eK,      Button2, cbOdleglosci,
                                Button3,     Button4,      Button5, tbWatki,   cbLoguj, Log};
  // Each call places one control right after its predecessor, so the pairs have to be linked from
  // first to last: 13 controls, 12 calls. All of them must exist by now, which is why this stands
  // at the end.
  for (std::size_t i = 1; i < std::size(kolejnosc); ++i) setTabOrder(kolejnosc[i - 1], kolejnosc[i]);
  eBazaWiedzy->setFocus();
}
