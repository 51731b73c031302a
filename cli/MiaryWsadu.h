#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MiaryKlasyfikacji.h"
#include "WynikiPrzebiegow.h"

// The figures of one evaluation's confusion matrix as knn-batch writes them.

// The figures of a single run's classifications (its confusion matrix).
TMiaryKlasyfikacji MiaryWyniku(const TWynikPojedynczego& wynik);

// "Held-out accuracy=0.9400 (47 of 50; 95% interval 0.8378 to 0.9794)", with the name given.
std::string LiniaDokladnosci(const std::string& nazwa, const TMiaryKlasyfikacji& miary, const std::string& separator);

// --metrics in text: a heading naming the evaluation, a line per class, the averages, the balanced
// accuracy and the kappa ("undefined" where it is).
std::vector<std::string> LinieMiar(const std::string& naglowek, const TMiaryKlasyfikacji& miary,
                                   const std::string& separator);

// "metrics" in json: per class precision, recall, f1 and support, "macro" and "weighted", the
// balanced accuracy and the kappa (null where it is undefined).
nlohmann::json MiaryJson(const TMiaryKlasyfikacji& miary);
// [lower, upper]
nlohmann::json PrzedzialJson(const TPrzedzial& przedzial);
