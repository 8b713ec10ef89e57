// The pictures of a sliding move: where the moving piece is drawn at a time,
// what the rest of the board shows meanwhile, and the smooth piece images.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/board_adapter.h"
#include "core/checkers.h"
#include "fltk/move_animation.h"
#include "fltk/piece_painting.h"
#include "support/test_board.h"

namespace {

using testing_support::TestBoard;

// A position with the given squares set and the others free.
board::Position position(const std::vector<std::pair<int, int>>& pieces) {
    board::Position result;
    for (const auto& [square, code] : pieces) {
        board::setCode(result, square, code);
    }
    return result;
}

AnimatedPly ply(std::vector<std::pair<int, int>> before, int from, std::vector<int> path,
                std::vector<int> captured = {}, bool crowns = false) {
    AnimatedPly p;
    p.before = position(before);
    p.move.from = from;
    p.move.path = std::move(path);
    p.move.captured = std::move(captured);
    p.move.crowns = crowns;
    p.move.after = position({{0, Checkers::KING2}});
    return p;
}

// A step from e3 (square 22, corner 200,250) to f4 (square 18, corner 250,200).
AnimatedPly step() {
    return ply({{22, Checkers::MAN1}}, 22, {18});
}

// A capture from square 10 over 6 to the far row (square 1), where the man is
// crowned, and on over 5 to square 8.
AnimatedPly crowning_capture() {
    return ply({{10, Checkers::MAN1}, {6, Checkers::MAN2}, {5, Checkers::MAN2}}, 10, {1, 8}, {6, 5},
               true);
}

// The time counts from the start of the whole animation, not of one ply. The place is the top left
// corner of the piece in board pixels, at 50 to a square: square 22 is in row 5, so its y is 250.
struct Expected {
    double seconds;
    double x;
    double y;
    int mover;
};

// The tolerance of 0.1 lets the tables ask for 0.2999, just before the end of a 0.3 second move.
// The capture covers 200 pixels across in that time, so it is still about 0.07 short of its last
// corner. A missing frame ends only this helper, not the test that called it.
void expect_frames(const MoveAnimation& animation, const std::vector<Expected>& table) {
    for (const Expected& e : table) {
        SCOPED_TRACE(e.seconds);
        const auto frame = animation.frame(e.seconds);
        ASSERT_TRUE(frame.has_value());
        EXPECT_NEAR(frame->x, e.x, 0.1);
        EXPECT_NEAR(frame->y, e.y, 0.1);
        EXPECT_EQ(frame->moverCode, e.mover);
    }
}

}  // namespace

// At 0.15, half of the 0.3 seconds, the piece is half way on both axes: from 200 to 250 gives 225,
// and from 250 to 200 gives 225.
TEST(MoveAnimation, APlainMoveSlidesFromSquareToSquareAndEnds) {
    MoveAnimation animation;
    animation.start({step()});
    expect_frames(animation, {{0.0, 200, 250, Checkers::MAN1},
                              {0.15, 225, 225, Checkers::MAN1},
                              {0.2999, 250, 200, Checkers::MAN1}});
    const auto frame = animation.frame(0.1);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->codes[22], Checkers::FREE);  // the piece is off its start square
    // The end is exclusive: at exactly kSecondsPerMove there is no frame, and the board to show is
    // the final position.
    EXPECT_FALSE(animation.frame(MoveAnimation::kSecondsPerMove).has_value());
    EXPECT_EQ(animation.final_position(), position({{0, Checkers::KING2}}));
}

// Each leg takes 0.15 seconds. At 0.075 the man is half way from 250,100 to 150,0, which is
// 200,50, right over the captured square 6. It is still drawn as a man on landing at 0.15 and as a
// king by 0.225, during the second leg.
TEST(MoveAnimation, ACapturePassesEachLandingAndTakesThePiecesAtTheEnd) {
    MoveAnimation animation;
    animation.start({crowning_capture()});
    // Two legs of two rows each: the first landing half way through.
    expect_frames(animation, {{0.075, 200, 50, Checkers::MAN1},
                              {0.15, 150, 0, Checkers::MAN1},
                              {0.225, 100, 50, Checkers::KING1},
                              {0.2999, 50, 100, Checkers::KING1}});
    // Both captured pieces stay in the frame up to the end, including the one on square 6, which
    // was already jumped when the second leg starts.
    for (double seconds : {0.0, 0.15, 0.29}) {
        const auto frame = animation.frame(seconds);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->codes[6], Checkers::MAN2);
        EXPECT_EQ(frame->codes[5], Checkers::MAN2);
    }
}

// The second ply begins at 0.3, so 0.375 is 0.075 into it and gives the same place as the capture
// played alone. The animation ends at 0.6.
TEST(MoveAnimation, PliesFollowOneAnother) {
    MoveAnimation animation;
    animation.start({step(), crowning_capture()});
    EXPECT_DOUBLE_EQ(animation.duration(), 2 * MoveAnimation::kSecondsPerMove);
    expect_frames(animation, {{0.15, 225, 225, Checkers::MAN1}, {0.375, 200, 50, Checkers::MAN1}});
    EXPECT_FALSE(animation.frame(0.6).has_value());
}

TEST(MoveAnimation, NothingToShowForAnEmptyRoute) {
    AnimatedPly noRoute = step();
    // A ply without landings has nowhere to slide to, so it gives no frame even at a time inside a
    // normal move.
    noRoute.move.path.clear();
    {
        MoveAnimation animation;
        animation.start({noRoute});
        EXPECT_FALSE(animation.frame(0.1).has_value());
    }
    MoveAnimation none;
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.frame(0).has_value());
}

// The two clicks make one move, from 22 to 18, yet the record stands at 2: the other side's reply
// is already in it when the clicks return.
TEST(MoveAnimation, PliesSinceTakeEachPositionFromThePlyBefore) {
    TestBoard board;
    board.new_game(false);
    board.click(22, nullptr);
    board.click(18, nullptr);
    const GameRecord& record = board.record();
    ASSERT_EQ(record.cursor(), 2);
    const std::vector<AnimatedPly> all = plies_since(record, 0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].before, record.start());
    EXPECT_TRUE(all[0].side1);
    // A ply starts from the position the ply before it left, and the first one from the record's
    // start. The second argument is the number of plies to pass over, so 2 of 2 leaves nothing.
    EXPECT_EQ(all[1].before, record.plies()[0].move.after);
    EXPECT_FALSE(all[1].side1);
    EXPECT_EQ(plies_since(record, 1).size(), 1u);
    EXPECT_TRUE(plies_since(record, 2).empty());
}

TEST(PiecePainting, ADiscWithSoftEdgesAtEverySize) {
    for (int side : {48, 64}) {
        for (PieceLook look : {PieceLook{true, false}, PieceLook{false, true}}) {
            SCOPED_TRACE(side);
            const std::vector<unsigned char> pixels = paint_piece(look, side);
            ASSERT_EQ(pixels.size(), static_cast<std::size_t>(side * side * 4));
            // Pixels are stored row by row, four bytes each, with alpha as the last. Corners must
            // be fully clear and the middle fully opaque.
            const auto alpha = [&](int x, int y) { return pixels[(y * side + x) * 4 + 3]; };
            EXPECT_EQ(alpha(0, 0), 0);
            EXPECT_EQ(alpha(side - 1, side - 1), 0);
            EXPECT_EQ(alpha(side / 2, side / 2), 255);
            // This counts the pixels that are neither clear nor opaque. A hard-edged disc would
            // give 0; a blended rim must give more than one side's length, for example over 64 at
            // size 64.
            int partial = 0;
            for (int i = 0; i < side * side; ++i) {
                partial += pixels[i * 4 + 3] > 0 && pixels[i * 4 + 3] < 255 ? 1 : 0;
            }
            EXPECT_GT(partial, side);  // the rim is blended, not stepped
        }
    }
}

// The lambda uses side without capturing it, which compiles only while side is a constant. It
// reads the first colour byte of the pixel at x, y.
TEST(PiecePainting, WhiteAndBlackMenAndKingsDiffer) {
    const int side = 64;
    const auto centre = [](const std::vector<unsigned char>& p, int x, int y) {
        return static_cast<int>(p[(y * side + x) * 4]);
    };
    const auto whiteMan = paint_piece({true, false}, side);
    const auto blackMan = paint_piece({false, false}, side);
    // The men are compared by brightness in the middle, with a gap of more than 100 out of 255.
    // Kings are compared with the men of their colour over the whole image, so a crown drawn
    // anywhere is enough.
    EXPECT_GT(centre(whiteMan, 32, 32), centre(blackMan, 32, 32) + 100);
    EXPECT_NE(paint_piece({true, true}, side), whiteMan);
    EXPECT_NE(paint_piece({false, true}, side), blackMan);
}
