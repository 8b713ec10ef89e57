// The program's message boxes: the toolkit's own, their text broken into
// lines that fit the screen, however long its words.
#ifndef CHECKERS_UI_FLTK_MESSAGE_BOX_H
#define CHECKERS_UI_FLTK_MESSAGE_BOX_H

#include <string>

// fl_message with the text laid out by message_lines.
void show_message(const std::string& text);
// fl_choice with two buttons, `first` and `second`; 0 or 1 for the button
// pressed (0 when the box is closed).
int ask_choice(const std::string& question, const char* first, const char* second);
// fl_input: the text entered, or null for Cancel.
const char* ask_text(const std::string& prompt, const char* value);

// The widest line a message box may have on this screen, in pixels.
int message_room();
// `text` broken into lines of at most `room` pixels in the message boxes'
// font: between words where it can, inside a word (between two characters)
// where the word alone is wider. Its own line breaks stay. A text too long
// for `maxLines` lines ends with an ellipsis on the last.
std::string message_lines(const std::string& text, int room, int maxLines);

#endif
