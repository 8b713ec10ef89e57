// Plays a MoveAnimation on a widget: a toolkit timer repaints the widget
// about fifty times a second until the moves have been shown, so the event
// loop runs on meanwhile.
#ifndef CHECKERS_UI_ANIMATION_PLAYER_H
#define CHECKERS_UI_ANIMATION_PLAYER_H

#include <FL/Fl_Widget.H>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "fltk/move_animation.h"

class AnimationPlayer {
  public:
    explicit AnimationPlayer(Fl_Widget& widget) : widget_(widget) {}
    ~AnimationPlayer();
    AnimationPlayer(const AnimationPlayer&) = delete;
    AnimationPlayer& operator=(const AnimationPlayer&) = delete;

    // Starts showing the plies now, in place of anything shown before.
    void play(std::vector<AnimatedPly> plies);
    // Ends it at once; the widget shows the game again.
    void stop();
    bool running() const { return !animation_.empty(); }
    // The picture to draw now, or nothing when no move is being shown.
    std::optional<AnimationFrame> frame() const;
    board::Position final_position() const { return animation_.final_position(); }

  private:
    static void tick(void* player);
    double elapsed() const;

    Fl_Widget& widget_;
    MoveAnimation animation_;
    std::chrono::steady_clock::time_point started_;
};

#endif
