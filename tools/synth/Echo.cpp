/*
 * Runs samples through a circular delay line with a low-pass in its feedback path.
 */
#include "tools/synth/Echo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Echo::Echo(double delaySeconds, double feedback, double mix, double rate)
    : delay_(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delaySeconds * rate)))),
      feedback_(feedback),
      mix_(mix),
      damping_(1 - std::exp(-2 * std::numbers::pi * 3500.0 / rate)) {}

double Echo::TailSeconds(double delaySeconds, double feedback) {
    if (feedback <= 0.001) return delaySeconds;
    // With delay 0.3 and feedback 0.5 the quotient is 9.97, so 11 delays, or 3.3 seconds. Feedback
    // must be below 1.
    return delaySeconds * std::ceil(std::log(0.001) / std::log(feedback) + 1);
}

void Echo::Apply(std::vector<float>& samples) {
    std::vector<double> line(delay_, 0.0);
    std::size_t at = 0;
    double low = 0;
    for (float& sample : samples) {
        const double delayed = line[at];
        low += damping_ * (delayed - low);
        // Only the fed-back signal is damped, so the first repeat keeps its full brightness.
        line[at] = sample + feedback_ * low;
        at = at + 1 == delay_ ? 0 : at + 1;
        sample = static_cast<float>(sample + mix_ * delayed);
    }
}

}  // namespace synth
