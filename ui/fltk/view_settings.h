// How the window is shown: its size, whether moves are animated and whether
// the board is turned; and the threads the strong levels think on. The
// values as they are stored, read back and checked here without the toolkit.
#ifndef CHECKERS_UI_VIEW_SETTINGS_H
#define CHECKERS_UI_VIEW_SETTINGS_H

#include <optional>
#include <string>

// The sizes the window offers, in per cent of its drawn size.
constexpr int kViewSizes[] = {100, 150, 200};

struct ViewSettings {
    int sizePercent = 100;
    bool animate = true;
    // The board drawn turned, side 1 at the top.
    bool flip = false;
    // The strong levels' threads, 1 to kMaxViewThreads; 0 until one is chosen.
    int threads = 0;
};

// The most threads the window offers the strong levels.
constexpr int kMaxViewThreads = 16;
// A stored thread count: 1 to kMaxViewThreads as a decimal number, else nothing.
std::optional<int> parse_threads(const std::string& text);
// The threads of `settings`, or for a machine of `hardwareThreads` (0 when
// unknown) when none was chosen: all but one, so that the window and the
// rest of the machine keep a core, and at least 1.
int threads_in_use(const ViewSettings& settings, unsigned hardwareThreads);

// A stored size: one of kViewSizes written as a decimal number, else nothing.
std::optional<int> parse_size_percent(const std::string& text);
// A stored switch: "1" or "0", else nothing.
std::optional<bool> parse_switch(const std::string& text);

// The value of Xft.dpi in the X resource database's text, when it holds a
// positive number.
std::optional<double> xft_dpi(const std::string& resources);
// The size that suits a screen's resolution: about 96 dots per inch 100 %,
// about 144 150 %, 192 or more 200 %.
int size_for_dpi(double dpi);
// The largest size, not above wanted, at which a window of width x height
// pixels (at 100 %) fits a screen of screenWidth x screenHeight; 100 % when
// none does.
int largest_fitting_size(int wanted, int width, int height, int screenWidth, int screenHeight);

#endif
