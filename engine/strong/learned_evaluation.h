// The learned evaluation: pattern weights (pattern_layout.h) fitted to the
// program's own games, in hundredths of a man from the view of the side to
// move, as evaluate() gives them. Positions it does not cover are left to
// the hand-written evaluation.
//
// The weights file: "CKPW", then as little-endian 32-bit numbers the version,
// the rules (0 Russian, 1 English), the number of regions, configurations
// per region, king squares, weights per phase and phases; then the weights
// as 16-bit signed numbers, phase by phase; then the FNV-1a hash of all the
// bytes before it. Anything else is refused.
#ifndef CHECKERS_ENGINE_STRONG_LEARNED_EVALUATION_H
#define CHECKERS_ENGINE_STRONG_LEARNED_EVALUATION_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "strong/board_names.h"
#include "strong/network.h"
#include "strong/pattern_layout.h"

namespace strong {

// The weights as the trainer writes them: patterns::kWeightCount values.
struct PatternWeights {
    Rules rules = Rules::Russian;
    std::vector<std::int16_t> values;
};

std::string encodeWeights(const PatternWeights& weights);
// False with the reason in `error` for bytes that are not a whole, undamaged
// weights file of `rules`.
bool decodeWeights(const std::string& bytes, Rules rules, PatternWeights& out, std::string& error);
bool readWeightsFile(const std::string& path, Rules rules, PatternWeights& out, std::string& error);

class LearnedEvaluation {
  public:
    explicit LearnedEvaluation(const PatternWeights& weights);

    Rules rules() const { return rules_; }
    int evaluate(const Position& position) const;
    // The pattern terms alone, from side 1's view, for a position it covers.
    int patternValue(const Position& position) const;
    // The pattern terms and the network's correction, from side 1's view.
    int value(const Position& position) const {
        return network_ ? patternValue(position) + network_->evaluate(position)
                        : patternValue(position);
    }
    // The network's correction is added to the pattern terms from now on.
    void addNetwork(const NetworkWeights& weights) {
        network_ = std::make_shared<Network>(weights);
    }
    bool hasNetwork() const { return network_ != nullptr; }

  private:
    Rules rules_;
    std::shared_ptr<const Network> network_;  // null for the patterns alone
    // Opening (high half) and ending (low half) packed in one word, so that
    // one sum adds both.
    std::vector<std::int32_t> regions_;  // kRegions x kConfigurations, mirror terms folded in
    std::int32_t kings_[2][32] = {};
    std::int32_t man_ = 0;
    std::int32_t king_ = 0;
    std::int32_t tempo_ = 0;
    std::int32_t kingLead_ = 0;
    std::int32_t longDiagonal_ = 0;
};

// The file name of a rule set's weights ("russian.weights").
std::string weightsFileName(Rules rules);
// The folders the installed weights are looked for in, first first: the build
// tree's when the program runs from it, then the installed data folder.
std::vector<std::string> weightsDirectories();

// The installed weights of a rule set with its network, read once; null when
// the weights file is missing or damaged, which is said once on the error
// stream, as a missing or damaged network is (the patterns then play alone).
const LearnedEvaluation* installedLearnedEvaluation(Rules rules);

}  // namespace strong

#endif
