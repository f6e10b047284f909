#pragma once
// What one clerk's action costs the database session, per benchmark
// iteration: the statements it sends and, on the server back-end, the round
// trips (the routines' statements and the layer's own requests included).
// scripts/bench prints both beside the times.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/db/Connection.h"

namespace db::bench {

class RoundTripCounters {
public:
  explicit RoundTripCounters(const Connection& c)
      : c_(c), statements_(c.StatementCount()), roundTrips_(c.RoundTrips()) {}
  // Starts counting again (after a benchmark's own preparation).
  void Restart() {
    statements_ = c_.StatementCount();
    roundTrips_ = c_.RoundTrips();
  }
  void Report(benchmark::State& state) const {
    state.counters["statements"] =
        benchmark::Counter(static_cast<double>(c_.StatementCount() - statements_), benchmark::Counter::kAvgIterations);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(c_.RoundTrips() - roundTrips_), benchmark::Counter::kAvgIterations);
  }

private:
  const Connection& c_;
  uint64_t statements_;
  uint64_t roundTrips_;
};

}  // namespace db::bench
