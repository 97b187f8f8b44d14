#pragma once
// Ratios of timings taken in one run: the calls are timed in turn, several
// rounds each, and each keeps its fastest round, so that a busy machine moves
// them alike.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

// Seconds per call of f over a round of about the given length.
inline double secondsPerCall(const std::function<void()> &f, double roundSeconds = 0.05)
{
    using clock = std::chrono::steady_clock;
    long n = 1;
    for (;;) {
        const auto t0 = clock::now();
        for (long i = 0; i < n; ++i)
            f();
        const double s = std::chrono::duration<double>(clock::now() - t0).count();
        if (s > roundSeconds || n > (1L << 28))
            return s / double(n);
        n *= 2;
    }
}

// Seconds per call of each, timed in turn, the fastest of the rounds.
inline std::vector<double> timeInTurn(const std::vector<std::function<void()>> &calls, int rounds = 7)
{
    std::vector<double> best(calls.size(), 1e300);
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < calls.size(); ++i)
            best[i] = std::min(best[i], secondsPerCall(calls[i]));
    return best;
}

} // namespace bench
