#include "fltk/message_box.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

namespace {

// The toolkit's message boxes write in this font, at FL_NORMAL_SIZE; the
// program keeps them so.
constexpr Fl_Font kFont = FL_HELVETICA;
// The box around the text: its icon on the left, margins, the title bar
// and the buttons below.
constexpr int kBesideText = 100;
constexpr int kAboveAndBelowText = 140;
// A line longer than this is hard to read, however wide the screen.
constexpr int kLongestLine = 640;
const char* const kEllipsis = "\xE2\x80\xA6";

// The bytes of the UTF-8 character at `at` (1 for a stray byte).
std::size_t character_length(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    length = std::min(length, text.size() - at);
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return i;
        }
    }
    return length;
}

// Measured in pieces: the X font library counts a text's width in 16 bits,
// which a long word overflows.
double width_of(const std::string& text) {
    constexpr std::size_t kPiece = 256;
    double width = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + kPiece);
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        width += fl_width(text.c_str() + at, static_cast<int>(end - at));
        at = end;
    }
    return width;
}

// Lays out paragraphs (texts without line breaks) into `lines`, and stops
// once it has more than `limit`: the rest would not be shown.
class LineBreaker {
  public:
    LineBreaker(std::vector<std::string>& lines, int room, std::size_t limit)
        : lines_(lines), room_(room), limit_(limit) {}

    bool full() const { return lines_.size() > limit_; }

    void paragraph(const std::string& text) {
        line_.clear();
        lineWidth_ = 0;
        std::size_t at = 0;
        while (at < text.size() && !full()) {
            const std::size_t space = text.find(' ', at);
            const std::size_t end = space == std::string::npos ? text.size() : space + 1;
            word(text.substr(at, end - at));
            at = end;
        }
        lines_.push_back(line_);
    }

  private:
    // A word with the space after it, if any: the space may stand past the
    // room, at the end of a line.
    void word(const std::string& w) {
        const bool spaced = !w.empty() && w.back() == ' ';
        const std::string bare = spaced ? w.substr(0, w.size() - 1) : w;
        const double bareWidth = width_of(bare);
        if (lineWidth_ + bareWidth > room_ && !line_.empty() && bareWidth <= room_) {
            next_line();
        }
        if (bareWidth > room_) {
            characters(bare);
        } else {
            line_ += bare;
            lineWidth_ += bareWidth;
        }
        if (spaced) {
            line_ += ' ';
            lineWidth_ += width_of(" ");
        }
    }

    // A word wider than a line, broken between its characters.
    void characters(const std::string& w) {
        for (std::size_t at = 0; at < w.size() && !full();) {
            const std::size_t length = character_length(w, at);
            const std::string c = w.substr(at, length);
            const double cWidth = width_of(c);
            if (lineWidth_ + cWidth > room_ && !line_.empty()) {
                next_line();
            }
            line_ += c;
            lineWidth_ += cWidth;
            at += length;
        }
    }

    void next_line() {
        // The space that ended the line is not carried over.
        while (!line_.empty() && line_.back() == ' ') {
            line_.pop_back();
        }
        lines_.push_back(line_);
        line_.clear();
        lineWidth_ = 0;
    }

    std::vector<std::string>& lines_;
    const int room_;
    const std::size_t limit_;
    std::string line_;
    double lineWidth_ = 0;
};

// The last line kept, shortened to end with an ellipsis within the room.
std::string with_ellipsis(std::string line, int room) {
    const double ellipsis = width_of(kEllipsis);
    while (!line.empty() && width_of(line) + ellipsis > room) {
        std::size_t last = line.size() - 1;
        while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) {
            --last;
        }
        line.erase(last);
    }
    return line + kEllipsis;
}

int most_lines() {
    fl_font(kFont, FL_NORMAL_SIZE);
    return std::max(1, (Fl::h() - kAboveAndBelowText) / std::max(1, fl_height()));
}

std::string laid_out(const std::string& text) {
    return message_lines(text, message_room(), most_lines());
}

}  // namespace

int message_room() {
    return std::max(100, std::min(kLongestLine, Fl::w() - kBesideText));
}

std::string message_lines(const std::string& text, int room, int maxLines) {
    fl_font(kFont, FL_NORMAL_SIZE);
    const std::size_t kept = static_cast<std::size_t>(std::max(1, maxLines));
    std::vector<std::string> lines;
    LineBreaker breaker(lines, room, kept);
    std::size_t at = 0;
    while (!breaker.full()) {
        const std::size_t end = text.find('\n', at);
        breaker.paragraph(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) {
            break;
        }
        at = end + 1;
    }
    if (lines.size() > kept) {
        lines.resize(kept);
        lines.back() = with_ellipsis(lines.back(), room);
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i == 0 ? "" : "\n") + lines[i];
    }
    return out;
}

void show_message(const std::string& text) {
    fl_message("%s", laid_out(text).c_str());
}

int ask_choice(const std::string& question, const char* first, const char* second) {
    return fl_choice("%s", first, second, nullptr, laid_out(question).c_str());
}

const char* ask_text(const std::string& prompt, const char* value) {
    return fl_input("%s", value, laid_out(prompt).c_str());
}
