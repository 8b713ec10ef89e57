// The database's files: one a slice, named by rules and material
// ("russian-2m1k-0m1k.egdb"), holding a short header and the slice's values
// compressed with zlib.
#ifndef CHECKERS_ENGINE_ENDGAME_SLICE_FILE_H
#define CHECKERS_ENGINE_ENDGAME_SLICE_FILE_H

#include <string>

#include "endgame/database.h"

namespace endgame {

std::string rulesName(Rules rules);
std::string sliceFileName(Rules rules, const Material& material);

// Writes the slice, held by `db`, into `directory`; false with a message.
bool writeSlice(const std::string& directory, const Database& db, const Material& material,
                std::string& error);
bool sliceFileExists(const std::string& directory, Rules rules, const Material& material);
// Reads the values of the slice's file in `directory`: false with a message
// when it is missing, damaged or of another slice.
bool readValues(const std::string& directory, Rules rules, const Material& material,
                std::vector<Value>& values, std::string& error);
// Reads the slice's file from `directory` into `db`: false with a message
// when it is missing, damaged or of another slice.
bool readSlice(const std::string& directory, Database& db, const Material& material,
               std::string& error);

// Reads every slice of `pieces` pieces or fewer whose file `directory` holds;
// the number read. A damaged file is skipped and named in `error`.
int readSlices(const std::string& directory, Database& db, int pieces, std::string& error);

}  // namespace endgame

#endif
