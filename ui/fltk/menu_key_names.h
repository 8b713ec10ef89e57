// The keys of the menu's shortcuts named as their keycaps read. The toolkit
// names a key by its X keysym, which calls Page Down "Next" and Page Up
// "Prior"; the entries with such a key draw the name themselves, and the
// menu bar below answers their shortcuts.
#ifndef CHECKERS_UI_FLTK_MENU_KEY_NAMES_H
#define CHECKERS_UI_FLTK_MENU_KEY_NAMES_H

#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>

#include <string>

// Gives the entries of `table` whose key the toolkit misnames a label that
// shows the shortcut with the key's own name, and moves their shortcut to
// the menu bar; once, after the labels are translated.
void name_shortcut_keys(Fl_Menu_Item* table);

// The shortcut as the menu shows it beside the entry; empty for none.
std::string shown_shortcut(const Fl_Menu_Item& entry);

// A menu bar that also answers the shortcuts that name_shortcut_keys moved.
class CommandMenuBar : public Fl_Menu_Bar {
  public:
    CommandMenuBar(int x, int y, int w, int h) : Fl_Menu_Bar(x, y, w, h) {}
    int handle(int event) override;

  private:
    bool holds(const Fl_Menu_Item* entry) const;
};

#endif
