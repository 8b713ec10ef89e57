/*
 * Fits the correction network on float weights and hands back integer ones. trainNetwork makes two
 * samples of each covered position, shuffles them every epoch and asks Batches for each batch's
 * mean gradient; the slices run forward and then backward, which reads the activations forward has
 * just left. The weights change only on the calling thread, while no helper runs. They lie in one
 * flat vector whose offsets (kFirstAt to kOutputBiasAt) forward, backward and quantize must read
 * alike.
 */
#include "train/network_trainer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <thread>

#include "train/logistic.h"
#include "train/trainer.h"

namespace train {

namespace {

using namespace strong::network;

// Float sums depend on their order, so this number is part of the result: another value groups the
// same gradients differently and can give slightly different weights. It is also the most threads
// a batch can use.
constexpr int kSlices = 16;
constexpr double kLearningRate = 1e-3;
constexpr double kLateLearningRate = 3e-4;  // the last third of the epochs

// One position with all that stays fixed during training. Only the first `active` entries of
// `inputs` count.
struct Sample {
    std::uint8_t inputs[kMaxActive];
    std::uint8_t active;
    float patterns;  // the patterns' value, hundredths of a man
    float target;
};

// The output in men; the search reads hundredths.
constexpr float kHundredths = 100;

float clip(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

// The values after clipping, not the raw sums. That is enough for backward, since a stored 0 or 1
// marks a unit at its limit.
struct Activations {
    float first[kHidden1];
    float second[kHidden2];
};

// The network's correction in men, keeping the activations for the gradient.
float forward(const std::vector<float>& w, const Sample& s, Activations& a) {
    for (int j = 0; j < kHidden1; ++j) {
        a.first[j] = w[kFirstBiasAt + j];
    }
    // An input is on or off, so the first layer is the plain sum of the weight columns of the
    // inputs that are on.
    for (int t = 0; t < s.active; ++t) {
        const float* column = &w[static_cast<std::size_t>(kFirstAt + s.inputs[t] * kHidden1)];
        for (int j = 0; j < kHidden1; ++j) {
            a.first[j] += column[j];
        }
    }
    for (int k = 0; k < kHidden2; ++k) {
        a.second[k] = w[kSecondBiasAt + k];
    }
    for (int j = 0; j < kHidden1; ++j) {
        a.first[j] = clip(a.first[j]);
        const float* row = &w[static_cast<std::size_t>(kSecondAt + j * kHidden2)];
        for (int k = 0; k < kHidden2; ++k) {
            a.second[k] += a.first[j] * row[k];
        }
    }
    float out = w[kOutputBiasAt];
    for (int k = 0; k < kHidden2; ++k) {
        a.second[k] = clip(a.second[k]);
        out += a.second[k] * w[kOutputAt + k];
    }
    return out;
}

// Adds the gradient of one sample's loss to `g`.
void backward(const std::vector<float>& w, const Sample& s, const Activations& a, float d,
              float* g) {
    float second[kHidden2];
    // `d` is the loss's derivative by the output in men. A bias enters its sum with factor 1, so
    // it takes its unit's term unchanged, here and in both layers below.
    g[kOutputBiasAt] += d;
    for (int k = 0; k < kHidden2; ++k) {
        g[kOutputAt + k] += d * a.second[k];
        // Clipping is flat at and beyond its limits, so such a unit passes nothing back. The
        // output weights start at 0, which makes this term 0 for live units too: the first step
        // moves only the output weights and bias, and the hidden layers can learn from the second
        // step on.
        const bool live = a.second[k] > 0 && a.second[k] < 1;
        second[k] = live ? d * w[kOutputAt + k] : 0;
        g[kSecondBiasAt + k] += second[k];
    }
    float first[kHidden1];
    for (int j = 0; j < kHidden1; ++j) {
        const float* row = &w[static_cast<std::size_t>(kSecondAt + j * kHidden2)];
        float* rowGradient = g + kSecondAt + j * kHidden2;
        float sum = 0;
        for (int k = 0; k < kHidden2; ++k) {
            rowGradient[k] += a.first[j] * second[k];
            sum += row[k] * second[k];
        }
        first[j] = a.first[j] > 0 && a.first[j] < 1 ? sum : 0;
        g[kFirstBiasAt + j] += first[j];
    }
    for (int t = 0; t < s.active; ++t) {
        float* column = g + kFirstAt + s.inputs[t] * kHidden1;
        for (int j = 0; j < kHidden1; ++j) {
            column[j] += first[j];
        }
    }
}

// Input numbers are kept in one byte, so they must stay below 256. The patterns are not trained
// here, so their value is worked out once for each sample and not in every epoch.
Sample sampleOf(const strong::Position& p, double target,
                const strong::LearnedEvaluation& patterns) {
    Sample s{};
    int inputs[kMaxActive];
    s.active = static_cast<std::uint8_t>(activeInputs(p, inputs));
    for (int t = 0; t < s.active; ++t) {
        s.inputs[t] = static_cast<std::uint8_t>(inputs[t]);
    }
    s.patterns = static_cast<float>(patterns.patternValue(p));
    s.target = static_cast<float>(target);
    return s;
}

// A uniform number in [-1, 1) from the generator's bits alone, the same on
// every library.
float uniform(std::mt19937_64& random) {
    // The shift leaves 53 bits, which a double holds exactly, and the factor maps them to [0, 2).
    // A shifted value of 2^52 gives 1 - 1 = 0.
    return static_cast<float>(static_cast<double>(random() >> 11) * 0x1.0p-52 - 1.0);
}

// Draws from the generator that later shuffles the samples, so a change in the number of draws
// here changes their order as well. The sqrt(3) factors make up for the variance of 1/3 that a
// uniform number in [-1, 1) has. All biases start at 0.
std::vector<float> firstWeights(std::mt19937_64& random) {
    std::vector<float> w(kWeightCount, 0.0f);
    // About the spread that keeps a layer's sums near its inputs': some 20
    // inputs are on at once.
    const float firstSpread = 1.0f / std::sqrt(20.0f) * std::sqrt(3.0f);
    const float secondSpread = 1.0f / std::sqrt(static_cast<float>(kHidden1)) * std::sqrt(3.0f);
    for (int k = kFirstAt; k < kFirstBiasAt; ++k) {
        w[static_cast<std::size_t>(k)] = firstSpread * uniform(random);
    }
    for (int k = kSecondAt; k < kSecondBiasAt; ++k) {
        w[static_cast<std::size_t>(k)] = secondSpread * uniform(random);
    }
    return w;  // the output starts at 0: the patterns' value alone
}

// Clamping comes before rounding, so a weight past its limit becomes the limit and does not
// overflow the integer.
std::int32_t rounded(double x, double limit) {
    return static_cast<std::int32_t>(std::lround(std::clamp(x, -limit, limit)));
}

// The integer weights the search reads, within the bounds of network.h.
strong::NetworkWeights quantize(const std::vector<float>& w, strong::Rules rules) {
    strong::NetworkWeights out;
    out.rules = rules;
    out.values.resize(kWeightCount);
    const double one = kActivationOne;
    const double second = 1 << kSecondShift;
    const double output = kHundredths * kOutputScale;
    for (int k = 0; k < kWeightCount; ++k) {
        const double x = w[static_cast<std::size_t>(k)];
        std::int32_t q;
        // Weights and biases of the first layer share one scale because an input counts as 0 or 1.
        if (k < kSecondAt) {
            q = rounded(x * one, kFirstLimit);
        } else if (k < kSecondBiasAt) {
            q = rounded(x * second, kSecondLimit);
        } else if (k < kOutputAt) {
            // This bias is added to products of an activation, scaled by `one`, and a weight,
            // scaled by `second`, so it needs both factors. The output bias follows the same rule
            // with `output`.
            q = rounded(x * one * second, kBiasLimit);
        } else if (k < kOutputBiasAt) {
            q = rounded(x * output, kOutputLimit);
        } else {
            q = rounded(x * one * output, kBiasLimit);
        }
        out.values[static_cast<std::size_t>(k)] = q;
    }
    return out;
}

// Works out batch gradients on several threads. The samples are held by reference and must outlive
// the object; each slice has its own gradient buffer, reused from batch to batch. The size must be
// at least 1, as the sum is divided by it.
class Batches {
  public:
    Batches(const std::vector<Sample>& samples, double scale, std::size_t size, int threads)
        : samples_(samples),
          size_(size),
          scale_(static_cast<float>(scale)),
          threads_(std::clamp(threads, 1, kSlices)),
          gradients_(kSlices, std::vector<float>(kWeightCount)) {}

    // The mean gradient of the batch of `order` from `begin`, into `gradient`.
    void gradient(const std::vector<float>& w, const std::vector<std::uint32_t>& order,
                  std::size_t begin, std::vector<float>& gradient) {
        // Threads draw slice numbers from this counter, so no two ever write the same slice's
        // buffer. The calling thread works too, which is why the helpers are counted from 1.
        std::atomic<int> next{0};
        auto work = [&]() {
            for (int slice = next++; slice < kSlices; slice = next++) {
                runSlice(slice, w, order, begin);
            }
        };
        std::vector<std::thread> helpers;
        for (int k = 1; k < threads_; ++k) {
            helpers.emplace_back(work);
        }
        work();
        for (std::thread& t : helpers) {
            t.join();
        }
        std::fill(gradient.begin(), gradient.end(), 0.0f);
        for (const std::vector<float>& g : gradients_) {
            for (std::size_t k = 0; k < gradient.size(); ++k) {
                gradient[k] += g[k];
            }
        }
        for (float& g : gradient) {
            g /= static_cast<float>(size_);
        }
    }

  private:
    void runSlice(int slice, const std::vector<float>& w, const std::vector<std::uint32_t>& order,
                  std::size_t begin) {
        std::vector<float>& g = gradients_[static_cast<std::size_t>(slice)];
        std::fill(g.begin(), g.end(), 0.0f);
        // Multiplying before dividing spreads an uneven size without gaps or overlaps: with 20
        // samples slice 0 takes one (0 up to 1) and slice 3 takes two (3 up to 5). Below 16
        // samples some slices are empty.
        const std::size_t from = begin + size_ * static_cast<std::size_t>(slice) / kSlices;
        const std::size_t to = begin + size_ * static_cast<std::size_t>(slice + 1) / kSlices;
        Activations a;
        for (std::size_t k = from; k < to; ++k) {
            const Sample& s = samples_[order[k]];
            const float out = forward(w, s, a);
            const float chance =
                static_cast<float>(sigmoid((s.patterns + kHundredths * out) / scale_));
            // The derivative of cross-entropy through the sigmoid is chance - target, and the
            // chain rule adds kHundredths / scale. A chance of 0.6 against a target of 1 at scale
            // 150 gives -0.4 * 100 / 150, about -0.27, so the step pushes the output up.
            backward(w, s, a, (chance - s.target) * kHundredths / scale_, g.data());
        }
    }

    const std::vector<Sample>& samples_;
    std::size_t size_;
    float scale_;
    int threads_;
    std::vector<std::vector<float>> gradients_;
};

}  // namespace

strong::NetworkWeights trainNetwork(const std::vector<TrainingPosition>& positions,
                                    const strong::LearnedEvaluation& patterns,
                                    const NetworkOptions& options, NetworkReport& report,
                                    const std::function<void(int epoch)>& progress) {
    std::vector<TrainingPosition> covered;
    for (const TrainingPosition& t : positions) {
        if (strong::patterns::learnedCovers(t.position)) {
            covered.push_back(t);
        }
    }
    report = NetworkReport{};
    report.positions = covered.size();
    report.scale = covered.empty() ? 150 : fitScale(covered);
    std::vector<Sample> samples;
    samples.reserve(2 * covered.size());
    for (const TrainingPosition& t : covered) {
        const double target = mixedTarget(t, options.resultShare, report.scale);
        samples.push_back(sampleOf(t.position, target, patterns));
        // The other side's chance is the complement: a target of 0.7 becomes 0.3.
        samples.push_back(sampleOf(board::turnedRound(t.position), 1 - target, patterns));
    }

    std::mt19937_64 random(options.seed);
    std::vector<float> w = firstWeights(random);
    std::vector<float> moment1(kWeightCount, 0.0f);
    std::vector<float> moment2(kWeightCount, 0.0f);
    std::vector<float> gradient(kWeightCount);
    std::vector<std::uint32_t> order(samples.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = static_cast<std::uint32_t>(k);
    }
    const std::size_t batch = static_cast<std::size_t>(std::max(options.batch, 1));
    Batches batches(samples, report.scale, batch, options.threads);
    constexpr double kBeta1 = 0.9;
    constexpr double kBeta2 = 0.999;
    long step = 0;
    for (int epoch = 1; epoch <= options.epochs; ++epoch) {
        // A shuffle written out, since std::shuffle may draw differently in another library. It
        // starts from the order the last epoch left.
        for (std::size_t k = order.size(); k > 1; --k) {
            std::swap(order[k - 1], order[static_cast<std::size_t>(random() % k)]);
        }
        // With 9 epochs the lower rate begins at epoch 7 (21 > 18); a single epoch runs wholly at
        // the lower rate.
        const double rate = 3 * epoch > 2 * options.epochs ? kLateLearningRate : kLearningRate;
        // The shuffle changes which samples fall into the dropped rest. With fewer samples than
        // one batch no step is taken, and the network's correction stays 0.
        for (std::size_t begin = 0; begin + batch <= order.size(); begin += batch) {
            batches.gradient(w, order, begin, gradient);
            ++step;
            // The moments start at 0 and are too small at first; the corrections undo that. At
            // step 1 moment1 is 0.1 g over 0.1 and moment2 is 0.001 g^2 over 0.001, so a weight
            // moves by about the rate, against the sign of g. `step` therefore runs on across
            // epochs.
            const double correction1 = 1 - std::pow(kBeta1, static_cast<double>(step));
            const double correction2 = 1 - std::pow(kBeta2, static_cast<double>(step));
            for (std::size_t k = 0; k < w.size(); ++k) {
                const double g = gradient[k];
                moment1[k] = static_cast<float>(kBeta1 * moment1[k] + (1 - kBeta1) * g);
                moment2[k] = static_cast<float>(kBeta2 * moment2[k] + (1 - kBeta2) * g * g);
                w[k] -= static_cast<float>(rate * (moment1[k] / correction1) /
                                           (std::sqrt(moment2[k] / correction2) + 1e-8));
            }
        }
        if (progress) {
            progress(epoch);
        }
    }
    strong::NetworkWeights out = quantize(w, options.rules);
    // The network goes into a copy, so the caller's evaluation stays as it was. The losses are
    // measured on the positions just trained on, and against the game results even when the
    // targets were a mix.
    strong::LearnedEvaluation learned = patterns;
    learned.addNetwork(out);
    const NetworkLoss loss = networkLoss(covered, learned, report.scale);
    report.patternLoss = loss.patterns;
    report.endLoss = loss.withNetwork;
    return out;
}

NetworkLoss networkLoss(const std::vector<TrainingPosition>& positions,
                        const strong::LearnedEvaluation& learned, double scale) {
    NetworkLoss out;
    for (const TrainingPosition& t : positions) {
        if (!strong::patterns::learnedCovers(t.position)) {
            continue;
        }
        const double target = resultTarget(t.result);
        out.patterns += crossEntropy(sigmoid(learned.patternValue(t.position) / scale), target);
        out.withNetwork += crossEntropy(sigmoid(learned.value(t.position) / scale), target);
        ++out.positions;
    }
    // With no covered position the sums stay 0 and nothing is divided.
    if (out.positions > 0) {
        out.patterns /= static_cast<double>(out.positions);
        out.withNetwork /= static_cast<double>(out.positions);
    }
    return out;
}

}  // namespace train
