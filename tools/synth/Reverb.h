#pragma once

#include <vector>

namespace synth {

// A small Schroeder room: four damped combs in parallel, then two all-passes. Mono.
class Reverb {
public:
    Reverb(double mix, double size, double damping, double rate);

    void Apply(std::vector<float>& samples);

    // Seconds the tail needs to fall below -60 dB.
    double TailSeconds() const;

private:
    double mix_;
    double feedback_;
    double damping_;
    double rate_;
};

}  // namespace synth
