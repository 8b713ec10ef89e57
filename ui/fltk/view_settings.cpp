/*
 * Checks stored texts and picks sizes and thread counts by plain calculation, with no toolkit
 * calls. A parser that finds no valid value returns nothing and leaves the default to its caller.
 */
#include "fltk/view_settings.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

// Compares whole texts, so "0150" or "150 " is refused although a number could be read from it.
std::optional<int> parse_size_percent(const std::string& text) {
    for (int size : kViewSizes) {
        if (text == std::to_string(size)) {
            return size;
        }
    }
    return std::nullopt;
}

std::optional<bool> parse_switch(const std::string& text) {
    if (text == "1") {
        return true;
    }
    if (text == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<int> parse_threads(const std::string& text) {
    for (int threads = 1; threads <= kMaxViewThreads; ++threads) {
        if (text == std::to_string(threads)) {
            return threads;
        }
    }
    return std::nullopt;
}

int threads_in_use(const ViewSettings& settings, unsigned hardwareThreads) {
    if (settings.threads >= 1 && settings.threads <= kMaxViewThreads) {
        return settings.threads;
    }
    // The limit of 17 before taking one off keeps the result within 16: 8 hardware threads give 7,
    // 64 give 16, and an unknown 0 gives -1, raised to 1 below.
    const int spare =
        static_cast<int>(std::min<unsigned>(hardwareThreads, kMaxViewThreads + 1)) - 1;
    return std::max(spare, 1);
}

std::optional<double> xft_dpi(const std::string& resources) {
    static const std::string kName = "Xft.dpi:";
    std::istringstream lines(resources);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.compare(0, kName.size(), kName) != 0) {
            continue;
        }
        const char* value = line.c_str() + kName.size();
        char* end = nullptr;
        const double dpi = std::strtod(value, &end);
        while (end != nullptr && (*end == ' ' || *end == '\t')) {
            ++end;
        }
        // Blanks may follow the number but nothing else: "96x" is passed over and the search goes
        // on with later lines.
        if (end != value && end != nullptr && *end == '\0' && dpi > 0 && dpi < 10000) {
            return dpi;
        }
    }
    return std::nullopt;
}

int size_for_dpi(double dpi) {
    // The boundaries lie halfway between the resolutions the sizes are made for.
    if (dpi >= 168) {
        return 200;
    }
    if (dpi >= 120) {
        return 150;
    }
    return 100;
}

int largest_fitting_size(int wanted, int width, int height, int screenWidth, int screenHeight) {
    int best = 100;
    for (int size : kViewSizes) {
        // Multiplying both sides avoids rounding. An 800 x 600 window on a 1366 x 768 screen stays
        // at 100, since 600 * 150 exceeds 768 * 100. The last fit is the largest because
        // kViewSizes rises.
        if (size <= wanted && width * size <= screenWidth * 100 &&
            height * size <= screenHeight * 100) {
            best = size;
        }
    }
    return best;
}
