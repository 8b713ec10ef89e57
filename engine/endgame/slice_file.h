// The database's files: one a slice, named by rules and material
// ("russian-2m1k-0m1k.egdb"), holding a short header and the slice's values
// compressed with zlib.
#ifndef CHECKERS_ENGINE_ENDGAME_SLICE_FILE_H
#define CHECKERS_ENGINE_ENDGAME_SLICE_FILE_H

#include <string>
#include <vector>

#include "endgame/database.h"

namespace endgame {

std::string rulesName(Rules rules);
std::string sliceFileName(Rules rules, const Material& material);

// Writes the slice, held by `db`, into `directory`; false with a message.
// The file is written under a temporary name in `directory` and renamed
// when complete, so that a failure (a full disk) leaves no partial slice.
bool writeSlice(const std::string& directory, const Database& db, const Material& material,
                std::string& error);
// Whether `directory` has the slice's file as a regular file: a FIFO or a
// device of that name is no slice (opening one could block).
bool sliceFileExists(const std::string& directory, Rules rules, const Material& material);
// Whether the slice's file in `directory` is a regular file whose header is
// of the slice and whose length is the header's: false with a message
// otherwise. Reads the header only.
bool checkSliceFile(const std::string& directory, Rules rules, const Material& material,
                    std::string& error);
// Whether anything at all has the slice's file name in `directory`.
bool sliceFileNamed(const std::string& directory, Rules rules, const Material& material);
std::string slicePath(const std::string& directory, Rules rules, const Material& material);
// Reads the values of the slice's file in `directory`: false with a message
// when it is missing, not a regular file, damaged or of another slice.
bool readValues(const std::string& directory, Rules rules, const Material& material,
                std::vector<Value>& values, std::string& error);
// Reads the slice's file from `directory` into `db`: false with a message
// when it is missing, damaged or of another slice.
bool readSlice(const std::string& directory, Database& db, const Material& material,
               std::string& error);

// Reads every slice of `pieces` pieces or fewer whose file `directory` holds;
// the number read. Each file refused is skipped and named in `problems`.
int readSlices(const std::string& directory, Database& db, int pieces,
               std::vector<std::string>& problems);

}  // namespace endgame

#endif
