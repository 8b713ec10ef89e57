// The network of the learned evaluation: a small fully connected network
// that adds to the pattern terms what they miss, the pieces' interplay
// across regions. It reads every piece (32 squares times man or king of
// either side) and the side to move, through two hidden layers of clipped
// linear units, to a correction in hundredths of a man from side 1's view.
//
// It computes in integers, so that its two paths give the same value: a
// plain one and, where the processor has AVX2, a vector one. The
// activations are 0 to kActivationOne; each layer's weights are scaled as
// the constants below say (the trainer fits floating-point values and
// rounds them so).
//
// The network file: "CKNN", then as little-endian 32-bit numbers the
// version, the rules (0 Russian, 1 English), the inputs and the two layers'
// widths; then the weights as 32-bit signed numbers (first layer input by
// input, its biases, second layer row by row, its biases, the output weights,
// the output bias); then the FNV-1a hash of all the bytes before it.
// Anything else is refused.
#ifndef CHECKERS_ENGINE_STRONG_NETWORK_H
#define CHECKERS_ENGINE_STRONG_NETWORK_H

#include <cstdint>
#include <string>
#include <vector>

#include "strong/board_names.h"

namespace strong {
namespace network {

constexpr int kInputs = 32 * 4 + 1;
constexpr int kSideToMoveInput = 32 * 4;
constexpr int kHidden1 = 32;
constexpr int kHidden2 = 32;
constexpr int kMaxActive = 33;  // 32 pieces at most and the side to move
// Where each part stands among the weights, in the file's order.
constexpr int kFirstAt = 0;
constexpr int kFirstBiasAt = kFirstAt + kInputs * kHidden1;
constexpr int kSecondAt = kFirstBiasAt + kHidden1;
constexpr int kSecondBiasAt = kSecondAt + kHidden1 * kHidden2;
constexpr int kOutputAt = kSecondBiasAt + kHidden2;
constexpr int kOutputBiasAt = kOutputAt + kHidden2;
constexpr int kWeightCount = kOutputBiasAt + 1;

// An activation of 1.0, and the scales the weights are stored at.
constexpr int kActivationOne = 127;
constexpr int kSecondShift = 6;   // the second layer's weights times 2^6, within 16 bits
constexpr int kOutputScale = 16;  // the output weights times 16 hundredths of a man
constexpr int kOutputDivisor = kActivationOne * kOutputScale;
// The bounds of the stored weights, which keep every sum inside 32 bits;
// weights beyond them are read as the bound.
// The first layer's sums stay within 16 bits: 33 inputs and a bias.
constexpr int kFirstLimit = 900;
constexpr int kSecondLimit = 32767;
constexpr int kBiasLimit = 1 << 24;  // the second layer's and the output's biases
constexpr int kOutputLimit = 1 << 18;

// The input of a piece on `square`: man or king of side 1 or 2.
constexpr int pieceInput(int square, int side, bool king) {
    return square * 4 + side * 2 + (king ? 1 : 0);
}

// The inputs that are on in `p`, into `out`; how many.
int activeInputs(const Position& p, int* out);

}  // namespace network

struct NetworkWeights {
    Rules rules = Rules::Russian;
    std::vector<std::int32_t> values;  // network::kWeightCount, in the file's order
};

std::string encodeNetwork(const NetworkWeights& weights);
// False with the reason in `error` for bytes that are not a whole, undamaged
// network file of `rules`.
bool decodeNetwork(const std::string& bytes, Rules rules, NetworkWeights& out, std::string& error);
bool readNetworkFile(const std::string& path, Rules rules, NetworkWeights& out, std::string& error);

class Network {
  public:
    explicit Network(const NetworkWeights& weights);

    // The correction for `p` in hundredths of a man, side 1's view.
    int evaluate(const Position& p) const { return vector_ ? vectorValue(p) : plainValue(p); }
    int plainValue(const Position& p) const;
    // The AVX2 path; the plain one where the processor lacks it.
    int vectorValue(const Position& p) const;
    static bool hasVectorPath();

  private:
    std::vector<std::int16_t> first_;  // kInputs x kHidden1
    alignas(32) std::int16_t firstBias_[network::kHidden1];
    std::int32_t second_[network::kHidden1][network::kHidden2];
    // The second layer for the vector path: the weights of input units 2p
    // and 2p + 1 side by side, eight outputs a block.
    alignas(32) std::int16_t secondPairs_[network::kHidden1 / 2][network::kHidden2 / 8][16];
    std::int32_t secondBias_[network::kHidden2];
    std::int32_t output_[network::kHidden2];
    std::int32_t outputBias_ = 0;
    bool vector_ = false;
};

// The file name of a rule set's network ("russian.network").
std::string networkFileName(Rules rules);

}  // namespace strong

#endif
