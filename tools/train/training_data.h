// The positions self-play writes for the trainer: the position, the value
// the mover's search gave it and the game's result, both from side 1's view.
// A file holds one rule set; numbers are little-endian.
#ifndef CHECKERS_TOOLS_TRAIN_TRAINING_DATA_H
#define CHECKERS_TOOLS_TRAIN_TRAINING_DATA_H

#include <cstdint>
#include <string>
#include <vector>

#include "strong/board_names.h"

namespace train {

struct TrainingPosition {
    strong::Position position;
    int value = 0;   // the search's, hundredths of a man, side 1's view
    int result = 0;  // +1 side 1 won, 0 drawn, -1 side 2 won
};

// Writes (false with `error` on failure) and reads a file; reading refuses a
// file of other rules, a foreign or damaged one, naming the place.
bool writeTrainingFile(const std::string& path, strong::Rules rules,
                       const std::vector<TrainingPosition>& positions, std::string& error);
bool readTrainingFile(const std::string& path, strong::Rules rules,
                      std::vector<TrainingPosition>& out, std::string& error);

}  // namespace train

#endif
