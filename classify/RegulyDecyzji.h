#pragma once

#include <string_view>
#include <utility>

// How a test object's class is decided from its distances to the training objects.
enum class TRegula {
  Suma,        // per class, the sum of its K nearest distances; the smallest sum wins (the evaluator's rule)
  Glosowanie,  // a majority vote of the K nearest training objects of all classes
  Wazone,      // the same K neighbours, each voting with the weight 1 / distance
  Srednia,     // per class, the mean of its K nearest objects; the class whose mean is nearest wins
};

// Their names on the command line and in the results, in the order in which a comparison lists them.
inline constexpr std::pair<std::string_view, TRegula> NazwyRegul[] = {
    {"suma", TRegula::Suma},
    {"glosowanie", TRegula::Glosowanie},
    {"wazone", TRegula::Wazone},
    {"srednia", TRegula::Srednia},
};

constexpr std::string_view NazwaReguly(TRegula regula) {
  for (const auto& [nazwa, r] : NazwyRegul)
    if (r == regula) return nazwa;
  return "";
}
