#pragma once
// The sizes a benchmark of a path that grows with the firm's data runs at:
// TALVO_BENCH_SIZES lists factors of the path's base size ("1,4,16"), 1 alone
// when unset. Each run reports its factor as the counter "size_factor", so
// scripts/bench can print the cost per unit of size beside each other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace db::bench {

inline std::vector<int> SizeFactors() {
  std::vector<int> factors;
  const char* text = std::getenv("TALVO_BENCH_SIZES");
  std::string list = text ? text : "1";
  size_t from = 0;
  while (from <= list.size()) {
    const size_t to = std::min(list.find_first_of(", ", from), list.size());
    const std::string item = list.substr(from, to - from);
    if (!item.empty() && item.find_first_not_of("0123456789") == std::string::npos) {
      const int f = std::stoi(item);
      if (f > 0 && std::find(factors.begin(), factors.end(), f) == factors.end()) factors.push_back(f);
    }
    from = to + 1;
  }
  if (factors.empty()) factors.push_back(1);
  return factors;
}

// Adds one run per factor with the argument base × factor.
inline void ScaledArgs(benchmark::internal::Benchmark* b, int base) {
  for (int f : SizeFactors()) b->Arg(static_cast<int64_t>(base) * f);
}

}  // namespace db::bench
