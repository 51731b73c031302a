#pragma once

#include <cstdint>
#include <vector>

// The exact paired sign-flip test: with no real difference between two classifiers, each fold's
// difference in right answers is as likely to have either sign. The two-sided p-value is the share of
// the 2^n sign assignments whose total is at least as far from 0 as the observed one, at most 1; 1
// when every difference is 0. With differences of one object each (leave-one-out) it is McNemar's
// exact test.
double PWartoscZnakow(const std::vector<int32_t>& roznice);
