/*
 * Shows an animation by the clock, not by counting ticks: each repaint asks for the frame at the
 * time elapsed, so a late timer skips ahead and does not slow the moves. A tick repaints and
 * schedules the next one until the duration has passed.
 */
#include "fltk/animation_player.h"

#include <FL/Fl.H>

namespace {

constexpr double kFrameSeconds = 0.02;

}  // namespace

AnimationPlayer::~AnimationPlayer() {
    // A pending timeout holds a plain pointer to this object and would otherwise fire after its
    // end.
    Fl::remove_timeout(tick, this);
}

void AnimationPlayer::play(std::vector<AnimatedPly> plies) {
    // Also removes the pending tick, so that two timer chains never run side by side.
    stop();
    if (plies.empty()) {
        return;
    }
    animation_.start(std::move(plies));
    started_ = std::chrono::steady_clock::now();
    Fl::add_timeout(kFrameSeconds, tick, this);
    widget_.redraw();
}

void AnimationPlayer::stop() {
    Fl::remove_timeout(tick, this);
    if (running()) {
        animation_.clear();
        widget_.redraw();
    }
}

std::optional<AnimationFrame> AnimationPlayer::frame() const {
    if (!running()) {
        return std::nullopt;
    }
    return animation_.frame(elapsed());
}

double AnimationPlayer::elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void AnimationPlayer::tick(void* data) {
    auto* player = static_cast<AnimationPlayer*>(data);
    if (player->elapsed() >= player->animation_.duration()) {
        player->stop();
        return;
    }
    player->widget_.redraw();
    Fl::repeat_timeout(kFrameSeconds, tick, data);
}
