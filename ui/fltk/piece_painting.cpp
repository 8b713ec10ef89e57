/*
 * Paints a piece by sampling a mathematical design on a fixed grid. Each pixel takes a square of
 * sample points, converts them to design coordinates and asks for the colour at those that fall in
 * the disc. The colours are averaged into the pixel, and the share of samples that hit becomes its
 * alpha.
 */
#include "fltk/piece_painting.h"

#include <cmath>

namespace {

// The design is laid out on the 32 x 32 grid of the XPM images.
constexpr double kDesign = 32.0;
constexpr double kCentre = 16.0;
constexpr double kRadius = 14.0;
constexpr double kEdge = 1.0;
constexpr double kRim = 1.6;
constexpr int kSamples = 4;  // per pixel in each direction

struct Colour {
    double r, g, b;
};

// Levels run from 0 to 255, the channels of a Colour from 0 to 1.
Colour grey(int level) {
    return {level / 255.0, level / 255.0, level / 255.0};
}

// Linear blend: t = 0 gives a, t = 1 gives b.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Point {
    double x, y;
};

// Even-odd rule: a ray to the right of p flips the answer at each edge it crosses, so an odd
// number of crossings means inside.
bool inside(const Point* polygon, int count, Point p) {
    bool in = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const Point a = polygon[i];
        const Point b = polygon[j];
        // The first test passes only when the ends lie on different sides of p's height, so the
        // division never meets a level edge with b.y equal to a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

// A crown with three points over a band.
bool in_crown(Point p) {
    static const Point kCrown[] = {{9, 20},    {9, 11.5},  {12.5, 16}, {16, 9.5},
                                   {19.5, 16}, {23, 11.5}, {23, 20}};
    return inside(kCrown, 7, p);
}

bool in_band(Point p) {
    return p.x >= 9 && p.x <= 23 && p.y >= 21 && p.y <= 23;
}

// The colour of the design at a point of the disc; light falls from the top left.
Colour design_colour(PieceLook look, Point p) {
    const double dx = p.x - kCentre;
    const double dy = p.y - kCentre;
    const double r = std::sqrt(dx * dx + dy * dy);
    // -1 on the lit side, +1 on the shaded one.
    const double shade = r > 0 ? (dx + dy) / (r * std::sqrt(2.0)) : 0.0;
    // Moves the range from -1..1 to 0..1, as mix needs it: the top left gives 0, the bottom right
    // 1.
    const double t = (shade + 1) / 2;
    // From the outside inwards: black beyond 13, the rim beyond 11.4, then the face. The order
    // matters, as each test relies on the ones before it having returned.
    if (r > kRadius - kEdge) {
        return grey(0);
    }
    if (r > kRadius - kEdge - kRim) {
        return mix(grey(255), grey(128), t);
    }
    // Two rings 1.2 units wide, around the radii 10 and 6.5.
    const bool groove = std::fabs(r - 10.0) < 0.6 || std::fabs(r - 6.5) < 0.6;
    if (look.king) {
        // Tested before the grooves, so that the crown covers them.
        if (in_crown(p) || in_band(p)) {
            return look.white ? mix(grey(128), grey(88), t) : mix(grey(255), grey(200), t);
        }
    }
    if (look.white) {
        if (groove) {
            return grey(179);
        }
        return mix(grey(250), grey(205), t);
    }
    if (groove) {
        return grey(88);
    }
    return mix(grey(20), grey(0), t);
}

}  // namespace

std::vector<unsigned char> paint_piece(PieceLook look, int side) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(side) * side * 4, 0);
    // Design units per pixel: 0.5 for a side of 64.
    const double unit = kDesign / side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Colour sum{0, 0, 0};
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sub-cells: at side 64 the first is at
                    // 0.125 * 0.5 = 0.0625.
                    const Point p{(x + (sx + 0.5) / kSamples) * unit,
                                  (y + (sy + 0.5) / kSamples) * unit};
                    const double dx = p.x - kCentre;
                    const double dy = p.y - kCentre;
                    if (dx * dx + dy * dy > kRadius * kRadius) {
                        continue;
                    }
                    const Colour c = design_colour(look, p);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    ++covered;
                }
            }
            // No sample hit the disc: the pixel keeps its zeros, and the divisions by covered
            // below are avoided.
            if (covered == 0) {
                continue;
            }
            unsigned char* out = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
            // Averaged over the hits alone, so that an edge pixel keeps its full colour and only
            // its alpha fades.
            out[0] = static_cast<unsigned char>(std::lround(255 * sum.r / covered));
            out[1] = static_cast<unsigned char>(std::lround(255 * sum.g / covered));
            out[2] = static_cast<unsigned char>(std::lround(255 * sum.b / covered));
            // 8 hits of 16 give 127.5, rounded to 128.
            out[3] =
                static_cast<unsigned char>(std::lround(255.0 * covered / (kSamples * kSamples)));
        }
    }
    return pixels;
}
