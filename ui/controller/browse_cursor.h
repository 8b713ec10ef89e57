// Which of the plies played the board shows: all of them, or fewer while
// the person looks at earlier positions of the game.
#ifndef CHECKERS_UI_CONTROLLER_BROWSE_CURSOR_H
#define CHECKERS_UI_CONTROLLER_BROWSE_CURSOR_H

#include <optional>

class BrowseCursor {
  public:
    bool browsing() const { return shown_.has_value(); }
    // The plies behind the position shown, of `played` plies.
    int shown(int played) const { return shown_ ? *shown_ : played; }
    // Shows the position after `plies` of the `played` plies, clamped to
    // them; showing them all ends browsing. True when browsing afterwards.
    bool show(int plies, int played);
    void end() { shown_.reset(); }

  private:
    std::optional<int> shown_;
};

#endif
