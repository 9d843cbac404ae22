#pragma once

#include <cstddef>
#include <vector>

namespace synth {

// A feedback delay whose repeats darken a little each time, like a room, not a machine.
class Echo {
public:
    Echo(double delaySeconds, double feedback, double mix, double rate);

    // Processes the whole buffer in place.
    void Apply(std::vector<float>& samples);

    // Seconds until the repeats fall below -60 dB.
    static double TailSeconds(double delaySeconds, double feedback);

private:
    std::size_t delay_;
    double feedback_;
    double mix_;
    double damping_;
};

}  // namespace synth
