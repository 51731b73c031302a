#pragma once

#include <cstdint>

// McNemar's exact test of two classifiers on the same objects: of the n = b + c objects that exactly
// one of them gets right, b go to the first and c to the second; with no real difference each is
// either one's at even odds. The two-sided p-value 2 P(X <= min(b, c)), X ~ Binomial(n, 1/2), at most
// 1; 1 when no object tells them apart. Exact for n up to 16 000 (the terms start at 2^-n).
double PWartoscMcNemara(int64_t b, int64_t c);
