#pragma once

#include <array>

#include "TFunkcjaOdleglosci.h"

// Sum of squared differences over the attributes the mask switches on (no square root).
double OdlegloscKartezjanska(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska);
// Sum of absolute differences over the attributes the mask switches on.
double OdlegloscMiejska(int32_t liczba, const double* a, const double* b, const MaskaAtrybutow& maska);

// The items of cbOdleglosci, in order, with the measure each selects.
struct TMiaraOdleglosci {
  const char* podpis;
  TFunkcjaOdleglosci funkcja;
};
inline constexpr std::array<TMiaraOdleglosci, 2> MiaryOdleglosci = {{
    {"Kartezjańska", OdlegloscKartezjanska},
    {"Miejska", OdlegloscMiejska},
}};
