#include "fltk/menu_key_names.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

#include "fltk/menu_entries.h"

namespace {

// The label type of the entries that show their shortcut themselves.
constexpr Fl_Labeltype kNamedKeyLabel = FL_FREE_LABELTYPE;
// Between the label and the shortcut, as wide as the toolkit leaves.
constexpr int kGap = 30;

struct KeyName {
    int key;
    const char* name;
};

const KeyName kKeyNames[] = {{FL_Page_Up, "Page Up"}, {FL_Page_Down, "Page Down"}};

const char* key_name(int shortcut) {
    for (const KeyName& known : kKeyNames) {
        if ((shortcut & FL_KEY_MASK) == known.key) {
            return known.name;
        }
    }
    return nullptr;
}

// The entries whose shortcut the menu bar answers, with the text shown
// beside them; found by their label, which is what the label type is given.
struct MovedShortcut {
    const Fl_Menu_Item* entry;
    int shortcut;
    std::string text;
};

std::vector<MovedShortcut>& moved() {
    static std::vector<MovedShortcut> shortcuts;
    return shortcuts;
}

const MovedShortcut* moved_for_label(const char* label) {
    for (const MovedShortcut& m : moved()) {
        if (m.entry->label() == label) {
            return &m;
        }
    }
    return nullptr;
}

// The toolkit's own text for the modifiers, the key's name after them.
std::string shortcut_text(int shortcut, const char* name) {
    const char* key = nullptr;
    const char* label = fl_shortcut_label(static_cast<unsigned>(shortcut), &key);
    const std::string modifiers = key != nullptr && key >= label
                                      ? std::string(label, static_cast<std::size_t>(key - label))
                                      : std::string();
    return modifiers + name;
}

void draw_label(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
    fl_font(label->font, label->size);
    fl_color(static_cast<Fl_Color>(label->color));
    fl_draw(label->value, x, y, w, h, align);
    if (const MovedShortcut* m = moved_for_label(label->value)) {
        // Right-aligned one pixel short of the label's room, where the
        // toolkit puts the other entries' long shortcuts.
        fl_draw(m->text.c_str(), x, y, w - 1, h, FL_ALIGN_RIGHT);
    }
}

void measure_label(const Fl_Label* label, int& w, int& h) {
    fl_font(label->font, label->size);
    fl_measure(label->value, w, h);
    if (const MovedShortcut* m = moved_for_label(label->value)) {
        w += kGap + static_cast<int>(fl_width(m->text.c_str()) + 0.999);
    }
}

}  // namespace

void name_shortcut_keys(Fl_Menu_Item* table) {
    Fl::set_labeltype(kNamedKeyLabel, draw_label, measure_label);
    for_each_menu_entry(table, [](Fl_Menu_Item* entry) {
        if (entry->submenu()) {
            return;
        }
        const char* name = key_name(entry->shortcut());
        if (name == nullptr || entry->shortcut() == 0) {
            return;
        }
        moved().push_back({entry, entry->shortcut(), shortcut_text(entry->shortcut(), name)});
        entry->shortcut(0);
        entry->labeltype(kNamedKeyLabel);
    });
}

std::string shown_shortcut(const Fl_Menu_Item& entry) {
    for (const MovedShortcut& m : moved()) {
        if (m.entry == &entry) {
            return m.text;
        }
    }
    return entry.shortcut() != 0 ? fl_shortcut_label(static_cast<unsigned>(entry.shortcut())) : "";
}

int CommandMenuBar::handle(int event) {
    if (event == FL_SHORTCUT && menu() != nullptr) {
        for (const MovedShortcut& m : moved()) {
            if (Fl::test_shortcut(static_cast<unsigned>(m.shortcut)) && m.entry->active() &&
                m.entry->visible() && holds(m.entry)) {
                picked(m.entry);
                return 1;
            }
        }
    }
    return Fl_Menu_Bar::handle(event);
}

bool CommandMenuBar::holds(const Fl_Menu_Item* entry) const {
    const Fl_Menu_Item* first = menu();
    return entry >= first && entry < first + size();
}
