#pragma once

namespace synth {

// First-order low or high pass: gentle 6 dB per octave slopes for softening and de-rumbling.
class OnePole {
public:
    void Set(bool highPass, double cutoff, double rate);
    double Process(double x) {
        low_ += coefficient_ * (x - low_);
        return highPass_ ? x - low_ : low_;
    }

private:
    bool highPass_ = false;
    double coefficient_ = 1;
    double low_ = 0;
};

}  // namespace synth
