#pragma once

// Whether the processor has AVX2: the loops built for it are chosen when called (resolvers run before
// the checked builds' run-times are ready, so no ifunc).
inline bool MaAvx2() {
  static const bool jest = __builtin_cpu_supports("avx2");
  return jest;
}
// And fused multiply-adds, which the estimates' kernels take with it.
inline bool MaAvx2IFma() {
  static const bool jest = MaAvx2() && __builtin_cpu_supports("fma");
  return jest;
}
