// A walk over a menu table as the toolkit lays it out: each submenu's
// entries follow its title and end at an entry without a label.
#ifndef CHECKERS_UI_FLTK_MENU_ENTRIES_H
#define CHECKERS_UI_FLTK_MENU_ENTRIES_H

#include <FL/Fl_Menu_Item.H>

// Calls visit(entry) for every entry of `table` in order, the submenus'
// titles and their entries included, up to the table's end.
template <typename Visit>
void for_each_menu_entry(Fl_Menu_Item* table, Visit visit) {
    for (int depth = 0; depth > 0 || table->label() != nullptr; ++table) {
        if (table->label() == nullptr) {
            --depth;
            continue;
        }
        if (table->submenu()) {
            ++depth;
        }
        visit(table);
    }
}

#endif
