/*
 * Computes the forward transform, unscaled, by reordering the input and then merging ever longer
 * blocks.
 */
#include "tools/synth/Fft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace synth {

void Fft::Transform(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts elements in bit-reversed order; for n = 8, index 1 trades with 4. The i < j test keeps
    // a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins two half-length results into one of length len.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace synth
