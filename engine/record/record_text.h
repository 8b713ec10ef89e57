// Text as game collections and web pages hand it over, made plain for the
// readers, and texts from such input made safe to show in a message.
#ifndef CHECKERS_ENGINE_RECORD_TEXT_H
#define CHECKERS_ENGINE_RECORD_TEXT_H

#include <string>
#include <utility>
#include <vector>

// The text with what web pages put in place of plain characters replaced:
// a no-break space, the other Unicode spaces and a byte-order mark become a
// space; hyphens, dashes and the minus sign become '-'; a full-width colon
// becomes ':' and the multiplication sign 'x'. Line ends stay where they are.
std::string plainRecordText(const std::string& text);

// Where the characters of a plain text stood in the text it was made from.
class PlainTextMap {
  public:
    // The offset in the original text of the plain text's offset `plain`.
    std::size_t original(std::size_t plain) const;
    // Records that plain text from `plain` on stands at `original` on.
    void step(std::size_t plain, std::size_t original) { steps_.push_back({plain, original}); }

  private:
    std::vector<std::pair<std::size_t, std::size_t>> steps_;  // one a replacement
};

// The plain text and where its characters came from.
std::string plainRecordText(const std::string& text, PlainTextMap& map);

// The text with every byte that cannot be shown as it is (control bytes, and
// bytes outside well-formed UTF-8) written as an escape such as "\x00".
std::string printable(const std::string& text);

// The text on one line for a message: runs of white space become one space,
// and a text longer than `limit` characters is cut with an ellipsis.
std::string oneLine(const std::string& text, std::size_t limit = 40);

#endif
