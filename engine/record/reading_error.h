// What a reader of games or positions refuses, as a kind and its data, so
// that each front end can word it in its own language. The English wording
// here is the tools' and the tests'; the window words the same data through
// its catalogue.
#ifndef CHECKERS_ENGINE_READING_ERROR_H
#define CHECKERS_ENGINE_READING_ERROR_H

#include <memory>
#include <string>

// A refusal of the FEN reader.
enum class FenFault {
    NoFault,
    SideToMove,        // the first field is not W or B
    UnexpectedField,   // item: the field
    BadRange,          // item: the range
    BadSquare,         // item: the square
    SquareTwice,       // square
    ManOnCrowningRow,  // square
    TooManyPieces,     // whiteHasThem, count
};

struct FenError {
    FenFault fault = FenFault::NoFault;
    std::string fen;   // the FEN on one line, cut short, printable
    std::string item;  // the field, range or square quoted, cut short, printable
    int square = 0;
    int count = 0;
    bool white = true;  // whose pieces are too many

    bool empty() const { return fault == FenFault::NoFault; }
};

// A refusal of the game reader.
enum class ReadingFault {
    NoFault,
    UnexpectedCharacter,  // token: the character
    CommentNotClosed,
    VariationNotClosed,
    TagMalformed,     // a tag without a name or a quoted value
    TagNotClosed,     // token: the tag's name
    UnknownGameType,  // token: the GameType's value
    BadFen,           // fen
    IllegalMove,      // token: the move
    GameAlreadyOver,  // token: the move after the end
    NoGame,
    TextWithoutGame,  // a pasted text with nothing of a game in it
    TooDense,         // more games and moves than a text of its size holds
    NotReplayed,      // a game read whose plies do not lead to its position
};

struct ReadingError {
    ReadingFault fault = ReadingFault::NoFault;
    int game = 0;       // from 1; 0 when the fault belongs to no game
    int line = 0;       // from 1; 0 when the fault is not placed by line
    int move = 0;       // the move number; 0 when not placed by move
    std::string token;  // printable and cut short
    // The FEN reader's refusal, for BadFen; held apart, as every game of a
    // collection holds a ReadingError.
    std::shared_ptr<const FenError> fen;
    // For a move refused in a game that names no GameType: the rules it was
    // tried by first (Checkers::RUSSIAN or ENGLISH), under neither of which
    // it is a legal game; 0 otherwise.
    int untypedRules = 0;

    bool empty() const { return fault == ReadingFault::NoFault; }
};

// Longest quoted text, in characters, before it is cut with an ellipsis.
constexpr std::size_t kQuotedTextLimit = 40;

// A text from the input made safe and short enough to quote in a message.
std::string quoted(const std::string& text, std::size_t limit = kQuotedTextLimit);

// The English wording: "game 2, move 14: illegal move 22x31".
std::string describe(const FenError& error);
std::string describe(const ReadingError& error);

#endif
