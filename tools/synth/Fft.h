#pragma once

#include <complex>
#include <vector>

namespace synth {

// In-place radix-2 FFT; the size must be a power of two.
class Fft {
public:
    static void Transform(std::vector<std::complex<double>>& data);
};

}  // namespace synth
