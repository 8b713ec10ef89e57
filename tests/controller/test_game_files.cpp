// Reading and saving game files: encodings, the size limit, the atomic save
// and its failures, the account's name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "controller/game_text.h"
#include "controller/login_name.h"
#include "controller/player_name.h"
#include "games/atomic_save.h"
#include "games/game_file_reading.h"
#include "games/text_encoding.h"
#include "support/test_board.h"

namespace {

// A folder of its own for each test, removed with what it holds.
class Folder {
  public:
    Folder() {
        // mkdtemp writes the folder's real name over the six X's, so it needs a buffer of its own
        // that can be changed and ends in a zero byte; the string is copied into one.
        std::string name = ::testing::TempDir() + "checkers-files-XXXXXX";
        std::vector<char> writable(name.begin(), name.end());
        writable.push_back('\0');
        const char* made = mkdtemp(writable.data());
        // If no folder could be made, the path keeps the unfilled pattern, which names no folder,
        // and the file calls of the test then fail.
        path_ = made != nullptr ? made : name;
    }
    ~Folder() {
        const std::string command = "rm -rf '" + path_ + "'";
        // The status is dropped on purpose: a folder that cannot be removed does not fail the
        // test.
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Lists hidden names too, through -A, so a temporary file left behind by a save shows up even
    // if its name starts with a dot. If the command cannot be started the list is empty.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        const std::string command = "ls -A '" + path_ + "'";
        FILE* list = popen(command.c_str(), "r");
        char line[512];
        while (list != nullptr && std::fgets(line, sizeof line, list) != nullptr) {
            // Each line from ls ends in a line feed, which is left out of the name.
            names.emplace_back(line, std::strlen(line) - 1);
        }
        if (list != nullptr) {
            pclose(list);
        }
        return names;
    }

  private:
    std::string path_;
};

void write_file(const std::string& path, const std::string& bytes) {
    // The stream is a temporary and closes at the end of the statement, so the bytes are in the
    // file before the next call reads it. An older file of that name is emptied first.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string contents(const std::string& path) {
    // Binary mode keeps line ends as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every byte from 0x80 to 0xFF, as the system's iconv reads Windows-1251.
std::string cp1251_by_iconv(const std::string& bytes) {
    // The target encoding comes first and the source second. An empty result tells the caller that
    // the system has no such converter.
    iconv_t convert = iconv_open("UTF-8", "CP1251");
    if (convert == reinterpret_cast<iconv_t>(-1)) {
        return {};
    }
    std::string out;
    // One byte is converted at a time, so a byte without a character fails alone and the rest
    // still go through. iconv moves the pointers and counts it is given, so they are set afresh on
    // each round.
    for (char c : bytes) {
        char in[1] = {c};
        char buffer[8];
        char* from = in;
        char* to = buffer;
        std::size_t left = 1;
        std::size_t room = sizeof buffer;
        if (iconv(convert, &from, &left, &to, &room) == static_cast<std::size_t>(-1)) {
            // The byte has no character, and U+FFFD stands in its place, as the table under test
            // is expected to give.
            out += "\xEF\xBF\xBD";
        } else {
            // iconv has moved the pointer past what it wrote, so the distance from the start of
            // the buffer is the length of the character.
            out.append(buffer, static_cast<std::size_t>(to - buffer));
        }
    }
    iconv_close(convert);
    return out;
}

}  // namespace

TEST(TextEncoding, Cp1251TableAgreesWithTheSystemConverter) {
    std::string high;
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        high += static_cast<char>(byte);
    }
    const std::string expected = cp1251_by_iconv(high);
    if (expected.empty()) {
        GTEST_SKIP() << "the system has no CP1251 converter";
    }
    EXPECT_EQ(cp1251_to_utf8(high), expected);
}

TEST(TextEncoding, FileTextsBecomeUtf8) {
    // Text that is already UTF-8 keeps its BOM. In the row with a stray byte only that byte
    // becomes U+FFFD, and the Cyrillic around it stays. The last row reads 0x96 as an en dash,
    // which is its meaning in Windows-1252 and not in strict Latin-1.
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"plain ASCII", "[White \"A\"]", "[White \"A\"]"},
        {"UTF-8 stays", "[White \"Иванов\"]", "[White \"Иванов\"]"},
        {"UTF-8 with BOM stays", "\xEF\xBB\xBF[Event \"Кубок\"]", "\xEF\xBB\xBF[Event \"Кубок\"]"},
        {"Windows-1251 converted", "[White \"\xC8\xE2\xE0\xED\xEE\xE2 \xB8\xA8\"]",
         "[White \"Иванов ёЁ\"]"},
        {"other bytes left for the reader", "a\x80\x81\x82\x83 b", "a\x80\x81\x82\x83 b"},
        // Decided by the whole text: a stray byte does not make UTF-8 Cyrillic
        // read as Windows-1251, and Western names are no Cyrillic.
        {"UTF-8 with a stray byte", "[White \"Иванов\"]\n[Black \"Петров\xE9\"]",
         "[White \"Иванов\"]\n[Black \"Петров\xEF\xBF\xBD\"]"},
        {"Latin-1 converted", "[White \"M\xFCller\"]\n[Black \"G\xE9rard\"]",
         "[White \"Müller\"]\n[Black \"Gérard\"]"},
        {"Windows-1252 signs", "[Event \"G\xE9rard \x96 M\xFCller\"]",
         "[Event \"Gérard – Müller\"]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file_text_as_utf8(c.bytes), c.expected) << c.name;
    }
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));      // an overlong '/'
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_FALSE(is_valid_utf8("\xD0"));          // cut short
    // Four bytes for a character beyond U+FFFF are valid.
    EXPECT_TRUE(is_valid_utf8("\xF0\x9F\x98\x80"));
}

// A file found in Windows-1251 or Latin-1 is saved in it again: every byte
// with a character comes back as it was, and a character that the encoding
// lacks is written as '?'.
TEST(TextEncoding, EightBitTextsGoBackToTheirEncoding) {
    for (const TextEncoding encoding : {TextEncoding::Cp1251, TextEncoding::Latin1}) {
        std::string bytes;
        // Starts at the space, so control characters below 0x20 are left out and 224 bytes go
        // there and back.
        for (int c = 0x20; c < 0x100; ++c) {
            bytes += static_cast<char>(c);
        }
        const std::string utf8 =
            encoding == TextEncoding::Cp1251 ? cp1251_to_utf8(bytes) : latin1_to_utf8(bytes);
        // The expected text is the input itself, with a question mark in place of each byte that
        // has no character: 0x98 in Windows-1251, and five bytes in the other encoding, the ones
        // Windows-1252 leaves without a character.
        std::string expected = bytes;
        for (char& c : expected) {
            const auto byte = static_cast<unsigned char>(c);
            // The bytes with no character in the encoding.
            const bool none =
                encoding == TextEncoding::Cp1251
                    ? byte == 0x98
                    : byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
            c = none ? '?' : c;
        }
        EXPECT_EQ(utf8_to_encoding(utf8, encoding), expected);
    }
    // The ü takes two bytes in UTF-8 but becomes one question mark, since the loss is counted in
    // characters.
    EXPECT_EQ(utf8_to_encoding("Иванов Müller", TextEncoding::Cp1251),
              "\xC8\xE2\xE0\xED\xEE\xE2 M?ller");
    EXPECT_EQ(utf8_to_encoding("Иванов Müller", TextEncoding::Utf8), "Иванов Müller");
    // The variable is used for all three calls, so the last one passes only if the function sets
    // it back from Latin1 to Utf8.
    TextEncoding found = TextEncoding::Utf8;
    file_text_as_utf8("[White \"\xC8\xE2\xE0\xED\xEE\xE2\"]", &found);
    EXPECT_EQ(found, TextEncoding::Cp1251);
    file_text_as_utf8("[White \"M\xFCller\"]", &found);
    EXPECT_EQ(found, TextEncoding::Latin1);
    file_text_as_utf8("[White \"Иванов\"]", &found);
    EXPECT_EQ(found, TextEncoding::Utf8);
}

TEST(GameFileReading, ReadsDecodesAndRefusesWithTheFileAndReason) {
    Folder folder;
    const std::string russian = folder.file("игры.pdn");
    write_file(russian, "[Black \"\xCF\xE5\xF2\xF0\xEE\xE2\"]\n1. c3-d4 *\n");
    std::string text;
    FileRefusal error;
    ASSERT_TRUE(read_game_file(russian, text, error)) << describe(error);
    EXPECT_EQ(text, "[Black \"Петров\"]\n1. c3-d4 *\n");

    const std::string large = folder.file("large.pdn");
    // One byte more than the limit of 2000 used in the loop. The same file is accepted at the end
    // with a limit of 2001, so a file of exactly the limit may be read.
    write_file(large, std::string(2001, ' '));
    const struct {
        // An empty name gives the path of the folder itself with a slash at its end, which exists
        // but is not a regular file.
        std::string path;
        std::string reason;
    } refused[] = {
        {folder.file("missing.pdn"), "No such file or directory"},
        {folder.file(""), "not a regular file"},
        {large, "larger than"},
    };
    for (const auto& c : refused) {
        // Cleared for each row, so a message left from the row before cannot satisfy the checks.
        error = FileRefusal();
        EXPECT_FALSE(read_game_file(c.path, text, error, 2000)) << c.path;
        EXPECT_NE(describe(error).find(file_name_of(c.path)), std::string::npos) << describe(error);
        EXPECT_NE(describe(error).find(c.reason), std::string::npos) << describe(error);
    }
    EXPECT_TRUE(read_game_file(large, text, error, 2001)) << describe(error);
}

// A FIFO or a device is refused by its type before it is opened: opening a
// FIFO would wait for a writer, and /dev/zero never ends.
TEST(GameFileReading, SpecialFilesAreRefusedWithoutWaiting) {
    Folder folder;
    const std::string fifo = folder.file("game.pdn");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The elements of a braced list must share one type, so the device names are made strings like
    // the first.
    for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
        // A refusal must leave the caller's text alone.
        std::string text = "kept";
        FileRefusal refusal;
        EXPECT_FALSE(read_game_file(path, text, refusal)) << path;
        EXPECT_EQ(refusal.fault, FileFault::NotRegularFile) << path;
        EXPECT_EQ(text, "kept");
    }
}

// Another program's changes since the file was read are noticed by its
// contents, the same size and time included; a touch alone is no change.
TEST(GameFileReading, ChangesSinceTheReadingAreNoticed) {
    Folder folder;
    const std::string path = folder.file("game.pdn");
    write_file(path, "1. c3-d4 *\n");
    std::string text;
    FileRefusal refusal;
    FileStamp stamp;
    // The stamp is the last argument, so the usual size limit has to be written out before it.
    ASSERT_TRUE(read_game_file(path, text, refusal, kLargestGameFile, &stamp));
    EXPECT_FALSE(changed_since(path, stamp));
    // The times are noted before the touch, so they can be put back after the contents change.
    struct stat before {};
    stat(path.c_str(), &before);
    // Null in place of the times sets both to the present moment, while the contents stay the
    // same.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), nullptr, 0), 0);
    EXPECT_FALSE(changed_since(path, stamp));
    write_file(path, "1. a3-b4 *\n");
    // utimensat takes the access time first and the modification time second. The new text is as
    // long as the old, 11 bytes, so with the time put back neither size nor time gives the change
    // away.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_TRUE(changed_since(path, stamp));
    // A file that has gone counts as changed.
    std::remove(path.c_str());
    EXPECT_TRUE(changed_since(path, stamp));
}

namespace {

// Fails one call of a save as the system would.
class FailingCalls : public FileSystemCalls {
  public:
    // ShortWrites is the one step that fails nothing: it only makes each write take less than it
    // was given.
    enum Step { None, Create, Write, ShortWrites, Sync, Close, Rename };
    explicit FailingCalls(Step step, int error) : step_(step), error_(error) {}
    int make_temporary(std::string& pathTemplate) override {
        return fail(Create) ? -1 : FileSystemCalls::make_temporary(pathTemplate);
    }
    ssize_t write(int fd, const char* data, std::size_t size) override {
        if (step_ == ShortWrites) {
            // Takes at most 3 bytes and returns the number written. The 9 bytes of "new game\n"
            // need at least three calls, so a save that ignored the count would leave the file
            // short.
            return FileSystemCalls::write(fd, data, size > 3 ? 3 : size);
        }
        return fail(Write) ? -1 : FileSystemCalls::write(fd, data, size);
    }
    int sync(int fd) override { return fail(Sync) ? -1 : FileSystemCalls::sync(fd); }
    int close(int fd) override {
        // The descriptor is really closed before the failure is reported, so none is leaked. errno
        // is set after that, and the real close cannot overwrite it.
        const int closed = FileSystemCalls::close(fd);
        return fail(Close) ? -1 : closed;
    }
    int rename(const std::string& from, const std::string& to) override {
        // On failure the real rename is not made, so the old file is still in place and the
        // temporary one is left for the save to clear away.
        return fail(Rename) ? -1 : FileSystemCalls::rename(from, to);
    }

  private:
    // Besides answering, it sets errno when the step is the chosen one, so the caller has to
    // return its -1 at once.
    bool fail(Step step) const {
        if (step != step_) {
            return false;
        }
        errno = error_;
        return true;
    }
    Step step_;
    int error_;
};

}  // namespace

TEST(AtomicSave, WritesTheWholeTextOrKeepsTheOldFile) {
    // A null reason marks a row that must succeed. Otherwise the reason is part of the system's
    // text for the error number in the row, and the message must contain it.
    const struct {
        const char* name;
        FailingCalls::Step step;
        int error;
        const char* reason;
    } cases[] = {
        {"saved", FailingCalls::None, 0, nullptr},
        {"saved in short writes", FailingCalls::ShortWrites, 0, nullptr},
        {"read-only folder", FailingCalls::Create, EACCES, "Permission denied"},
        {"full disk", FailingCalls::Write, ENOSPC, "No space left on device"},
        {"flush fails", FailingCalls::Sync, EIO, "Input/output error"},
        {"close fails", FailingCalls::Close, EDQUOT, "quota exceeded"},
        {"rename fails", FailingCalls::Rename, EXDEV, "Invalid cross-device link"},
    };
    for (const auto& c : cases) {
        Folder folder;
        const std::string path = folder.file("партия.pdn");
        write_file(path, "old game");
        // A mode that a newly made file would not usually have, so the check below shows that the
        // save carries it over from the old file.
        chmod(path.c_str(), 0640);
        FailingCalls calls(c.step, c.error);
        FileRefusal error;
        const bool saved = save_atomically(path, "new game\n", error, calls);
        EXPECT_EQ(saved, c.reason == nullptr) << c.name << ": " << describe(error);
        // The file holds either the whole new text or the whole old one; a mixture fails in both
        // cases.
        EXPECT_EQ(contents(path), saved ? "new game\n" : "old game") << c.name;
        // The game must be the only name in the folder, so a temporary file left behind by a
        // success or by a failure is caught.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"партия.pdn"}) << c.name;
        struct stat status {};
        stat(path.c_str(), &status);
        // The mask drops the bits for the type of file and leaves the permissions.
        EXPECT_EQ(status.st_mode & 0777, 0640u) << c.name;
        if (c.reason != nullptr) {
            EXPECT_NE(describe(error).find("партия.pdn"), std::string::npos) << describe(error);
            EXPECT_NE(describe(error).find(c.reason), std::string::npos)
                << c.name << ": " << describe(error);
        }
    }
}

TEST(AtomicSave, ALinkKeepsPointingAtTheSavedFile) {
    Folder folder;
    const std::string target = folder.file("target.pdn");
    const std::string link = folder.file("link.pdn");
    write_file(target, "old");
    // The target is a relative name, which the system resolves from the folder of the link and not
    // from the working directory, so the save has to follow it in the same way.
    ASSERT_EQ(symlink("target.pdn", link.c_str()), 0);
    FileRefusal error;
    ASSERT_TRUE(save_atomically(link, "new", error)) << describe(error);
    struct stat status {};
    // lstat looks at the link itself, where stat would follow it and report the target. A rename
    // straight onto the link would have turned it into a regular file.
    ASSERT_EQ(lstat(link.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(contents(target), "new");
}

// A file that nobody may write is not replaced through the rename, not even
// by the super-user.
TEST(AtomicSave, AReadOnlyFileIsRefused) {
    Folder folder;
    const std::string path = folder.file("game.pdn");
    write_file(path, "old game");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    FileRefusal refusal;
    EXPECT_FALSE(save_atomically(path, "new game", refusal));
    EXPECT_EQ(refusal.fault, FileFault::ReadOnly);
    EXPECT_NE(describe(refusal).find("game.pdn"), std::string::npos) << describe(refusal);
    EXPECT_EQ(contents(path), "old game");
    // The refusal leaves no temporary file either.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"game.pdn"});
}

TEST(AtomicSave, AMissingFolderIsRefusedWithItsReason) {
    FileRefusal error;
    Folder folder;
    EXPECT_FALSE(save_atomically(folder.file("no-folder/game.pdn"), "text", error));
    EXPECT_NE(describe(error).find("No such file or directory"), std::string::npos)
        << describe(error);
}

TEST(LoginName, FullNameFromTheAccountElseTheLogin) {
    // The name is the part before the first comma, with the spaces around it removed. If that part
    // is empty, as in ",,,", or the whole field is null, the login is used, and with neither the
    // result is empty.
    const struct {
        const char* gecos;
        const char* login;
        const char* expected;
    } cases[] = {
        {"Иван Петров,,,", "ivan", "Иван Петров"},
        {"  Ann Lee ,Room 1", "ann", "Ann Lee"},
        {"", "bob", "bob"},
        {",,,", "eve", "eve"},
        {nullptr, "sam", "sam"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name_from_account(c.gecos, c.login), c.expected);
    }
    EXPECT_FALSE(login_full_name().empty());
}

TEST(PlayerName, KeepsOneLineOfWholeCharactersWithinTheLimit) {
    const std::string zhe = "Ж";  // two bytes
    std::string letters;
    for (int i = 0; i < 200; ++i) {
        letters += zhe;
    }
    // The row of other controls gives its length because the literal holds a zero byte; 14 takes
    // in the literal's closing zero as well, and both are dropped. A tab, a carriage return and a
    // line feed become a space each, so "\r\n" leaves two. Double quotes become single ones, since
    // a PDN tag puts its value in double quotes.
    const struct {
        const char* name;
        std::string given;
        std::string expected;
    } cases[] = {
        {"plain", "Иван Петров", "Иван Петров"},
        {"line ends and tabs", "Ann\tLee\r\n", "Ann Lee  "},
        {"other controls", std::string("A\x01n\x1b[1mn\x7f\xc2\x85\0a", 14), "An[1mna"},
        {"line separator", "Ann\xe2\x80\xa8Lee", "Ann Lee"},
        {"quote", "Ann \"Lee\"", "Ann 'Lee'"},
        {"stray bytes", "M\xfcller\xd0", "Mller"},
        {"cut between letters", letters, letters.substr(0, kLongestPlayerName)},
        {"cut before a letter that would cross", "a" + letters,
         "a" + letters.substr(0, kLongestPlayerName - 2)},
    };
    // The limit counts bytes, and a letter of two bytes is kept whole or not at all. With a limit
    // of 10, say, "a" and four letters make 9 bytes; a fifth would end at 11 and is left out,
    // which is why the last row takes two bytes less than the limit.
    for (const auto& c : cases) {
        EXPECT_EQ(fit_player_name(c.given), c.expected) << c.name;
    }
}

// A file saved with the name reads back as UTF-8, the name as it was kept.
TEST(PlayerName, AGameSavedWithTheNameReadsBackWithIt) {
    // A control character and 300 bytes of two-byte letters, so the name is both cleaned and cut
    // before it is saved.
    std::string given = "\x01";
    for (int i = 0; i < 150; ++i) {
        given += "Ё";
    }
    const std::string kept = fit_player_name(given);
    testing_support::TestBoard board;
    board.new_game(false);
    const std::string pdn = game_as_pdn(board, "2026.01.02", kept);
    // Text that is valid UTF-8 comes back unchanged, so a letter cut in half at the end of the
    // name would show here.
    EXPECT_EQ(file_text_as_utf8(pdn), pdn);
    testing_support::TestBoard copy;
    ReadingError error;
    ASSERT_TRUE(copy.load_game(file_text_as_utf8(pdn), error)) << describe(error);
    // The person plays White in the new game, so the kept name stands in that tag.
    EXPECT_EQ(copy.record().header().tag("White"), kept);
}
