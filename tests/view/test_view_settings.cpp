// The view settings: the stored values read back and checked, the size
// chosen from the screen, and the preferences file when it is missing,
// damaged or cannot be written (HOME points at a fresh directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fltk/preferences.h"
#include "fltk/view_settings.h"

namespace fs = std::filesystem;

// Only the exact texts of the three sizes pass. 125 lies between two of them, "200 " has a
// trailing space, 0x64 is 100 in hexadecimal, and the twenty-digit number overflows; each must
// give no value rather than a nearby size or an exception.
TEST(ViewSettings, StoredValuesAreTakenOnlyWhenValid) {
    const struct {
        std::string text;
        std::optional<int> size;
    } sizes[] = {
        {"100", 100},           {"150", 150},           {"200", 200},
        {"125", std::nullopt},  {"", std::nullopt},     {"200 ", std::nullopt},
        {"0x64", std::nullopt}, {"-100", std::nullopt}, {"99999999999999999999", std::nullopt}};
    for (const auto& c : sizes) {
        EXPECT_EQ(parse_size_percent(c.text), c.size) << c.text;
    }
    EXPECT_EQ(parse_switch("1"), true);
    EXPECT_EQ(parse_switch("0"), false);
    for (const char* bad : {"", "yes", "2", "01"}) {
        EXPECT_EQ(parse_switch(bad), std::nullopt) << bad;
    }
}

// A count from 1 to 16 is accepted in plain digits; "04" and "4 " are refused although they hold a
// number in range.
TEST(ViewSettings, TheThreadsAreAChosenCountOrAllCoresButOne) {
    for (const char* text : {"1", "7", "16"}) {
        EXPECT_EQ(parse_threads(text), std::stoi(text)) << text;
    }
    for (const char* bad : {"", "0", "17", "-1", "4 ", "04", "99999999999999999999"}) {
        EXPECT_EQ(parse_threads(bad), std::nullopt) << bad;
    }
    // A choice of 0 means all cores but one, kept between 1 and 16: 8 cores give 7, 64 give 16,
    // and an unknown count of 0 gives 1. A valid choice stands even above the core count, as 5 on
    // one core. A choice beyond the maximum is treated as no choice, so 4 cores give 3.
    const struct {
        int chosen;
        unsigned hardware;
        int threads;
    } cases[] = {{0, 0, 1},   {0, 1, 1},  {0, 2, 1}, {0, 8, 7},
                 {0, 64, 16}, {3, 64, 3}, {5, 1, 5}, {kMaxViewThreads + 1, 4, 3}};
    for (const auto& c : cases) {
        ViewSettings settings;
        settings.threads = c.chosen;
        EXPECT_EQ(threads_in_use(settings, c.hardware), c.threads) << c.chosen << " " << c.hardware;
    }
}

// The name must match from the start of a line, so XXft.dpi and *Xft.dpi are passed over. The
// value may follow a tab or a space, have a fraction, and end without a newline; a word, a
// negative number or nothing gives no value.
TEST(ViewSettings, XftDpiIsReadFromTheResourceText) {
    const struct {
        const char* resources;
        std::optional<double> dpi;
    } cases[] = {{"Xft.dpi:\t144\n", 144},
                 {"Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 192},
                 {"Xft.dpi: 96.5", 96.5},
                 {"Xft.dpi:\tlarge\n", std::nullopt},
                 {"Xft.dpi:\t-5\n", std::nullopt},
                 {"Xft.dpi:\t\n", std::nullopt},
                 {"XXft.dpi:\t96\n*Xft.dpi:\t96\n", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(xft_dpi(c.resources), c.dpi) << c.resources;
    }
}

// With 96 dpi as 100 percent, the switches lie half way between the sizes: 120 is 125 percent and
// 168 is 175 percent. The lower size holds up to 119 and 167, and 200 is the ceiling.
TEST(ViewSettings, TheSizeFollowsTheResolutionAndFitsTheScreen) {
    const struct {
        double dpi;
        int size;
    } sizes[] = {{72, 100},  {96, 100},  {119, 100}, {120, 150}, {144, 150},
                 {167, 150}, {168, 200}, {192, 200}, {288, 200}};
    for (const auto& c : sizes) {
        EXPECT_EQ(size_for_dpi(c.dpi), c.size) << c.dpi;
    }
    // The window measures 410 by 480 at 100 percent. On 1024 by 768, 200 percent needs a height of
    // 960 and fails, while 150 percent needs 615 by 720 and fits. The wanted size is not raised on
    // a large screen, and 100 is returned even where it does not fit.
    EXPECT_EQ(largest_fitting_size(200, 410, 480, 3840, 2160), 200);
    EXPECT_EQ(largest_fitting_size(200, 410, 480, 1024, 768), 150);
    EXPECT_EQ(largest_fitting_size(150, 410, 480, 800, 600), 100);
    EXPECT_EQ(largest_fitting_size(200, 410, 480, 300, 200), 100);
    EXPECT_EQ(largest_fitting_size(100, 410, 480, 3840, 2160), 100);
}

// Loading and saving take no path and find their file through HOME, so each test gets a HOME of
// its own. The variable belongs to the whole process, which is why it is put back afterwards.
class PreferencesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs a string it can
        // change, and the result is read from that same string.
        std::string pattern = (fs::temp_directory_path() / "checkers-preferences-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        home_ = pattern;
        const char* old = std::getenv("HOME");
        // The old value is copied before setenv runs, since the pointer from getenv may no longer
        // hold after the variable changes.
        oldHome_ = old != nullptr ? old : "";
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", oldHome_.c_str(), 1);
        fs::remove_all(home_);
    }

    // This has to be the place where the preferences library looks below HOME. With another path
    // the damaged files would not be found, and the tests would see defaults for the wrong reason.
    fs::path directory() const { return home_ / ".fltk" / "checkersdevelopers"; }
    fs::path file() const { return directory() / "checkers.prefs"; }

    // The toolkit passes over the three lines of the header it writes.
    static std::string with_header(const std::string& entries) {
        // The [.] line opens the top group, so the entries added after it are read as belonging
        // there.
        return "; FLTK preferences file format 1.0\n; vendor: checkersdevelopers\n"
               "; application: checkers\n[.]\n" +
               entries;
    }

    // Binary mode keeps the damaged bytes as given. The stream is a temporary that closes at the
    // end of the statement, so the contents are on disk before the next load.
    void write_file(const std::string& contents) {
        fs::create_directories(directory());
        std::ofstream(file(), std::ios::binary) << contents;
    }
    std::string read_file() const {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The expected values come from a fresh ViewSettings, except for the threads, where 0 is
    // written out.
    static void expect_defaults(const StoredView& stored) {
        EXPECT_FALSE(stored.sizeStored);
        EXPECT_EQ(stored.settings.sizePercent, ViewSettings{}.sizePercent);
        EXPECT_EQ(stored.settings.animate, ViewSettings{}.animate);
        EXPECT_EQ(stored.settings.flip, ViewSettings{}.flip);
        EXPECT_EQ(stored.settings.threads, 0);
    }

    fs::path home_;
    std::string oldHome_;
};

// The braces fill size, animation, flip and threads in that order, and fields left out keep their
// defaults. The first save differs from the defaults in size and animation, so a load that ignored
// the file would fail.
TEST_F(PreferencesFile, WhatIsSavedIsReadBack) {
    save_view_settings({150, false});
    const StoredView stored = load_view_settings();
    EXPECT_TRUE(stored.sizeStored);
    EXPECT_EQ(stored.settings.sizePercent, 150);
    EXPECT_FALSE(stored.settings.animate);
    EXPECT_FALSE(stored.settings.flip);
    save_view_settings({200, true, true});
    EXPECT_EQ(load_view_settings().settings.sizePercent, 200);
    EXPECT_TRUE(load_view_settings().settings.animate);
    EXPECT_TRUE(load_view_settings().settings.flip);
    EXPECT_EQ(load_view_settings().settings.threads, 0);
    save_view_settings({100, true, false, 3});
    EXPECT_EQ(load_view_settings().settings.threads, 3);
}

TEST_F(PreferencesFile, AMissingFileGivesTheDefaults) {
    expect_defaults(load_view_settings());
    // Loading alone must not create the file.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferencesFile, DamagedFilesGiveTheDefaultsAndAreWrittenWhole) {
    // The sixth-from-start kinds of damage run from values out of range to no header at all. The
    // string with zero bytes is given its length of 16, because it would otherwise end at its
    // first zero and be empty.
    const std::string damaged[] = {
        with_header("size:999\nanimate:maybe\nthreads:0\n"),
        with_header("size:abc\n"),
        with_header("size\n:::\n[[[\n"),
        "size:150\nanimate:0\n",  // no header: its lines are taken for it
        std::string("\0\x01\xff[.\nsize:\x80\x90\n\0\0", 16),
        std::string(100000, 'x'),
        with_header("size:" + std::string(5000, '1') + "\n"),
    };
    for (const std::string& contents : damaged) {
        // The trace shows only the first 20 characters, which keeps the 100000-character case out
        // of the failure message.
        SCOPED_TRACE(contents.substr(0, 20));
        write_file(contents);
        const StoredView stored = load_view_settings();
        expect_defaults(stored);
        // Saving the defaults just loaded must replace the damaged contents. The size is 100 both
        // before and after, so sizeStored is what shows that it now comes from the file.
        save_view_settings(stored.settings);
        const StoredView again = load_view_settings();
        EXPECT_TRUE(again.sizeStored);
        EXPECT_EQ(again.settings.sizePercent, 100);
        EXPECT_NE(read_file().find("size:100"), std::string::npos);
    }
}

// Entries are checked one by one: the bad animation value falls back to its default, true, without
// taking the good size with it.
TEST_F(PreferencesFile, AValidValueBesideADamagedOneIsKept) {
    write_file(with_header("size:200\nanimate:7\n"));
    const StoredView stored = load_view_settings();
    EXPECT_TRUE(stored.sizeStored);
    EXPECT_EQ(stored.settings.sizePercent, 200);
    EXPECT_TRUE(stored.settings.animate);
}

// A file in place of the directory, or a directory in place of the file,
// cannot be written even by root.
TEST_F(PreferencesFile, AFileThatCannotBeWrittenLeavesTheSettingsForThisRun) {
    for (const bool fileInTheWay : {true, false}) {
        SCOPED_TRACE(fileInTheWay);
        // The first pass leaves a plain file at .fltk, and no directory could be created below it
        // in the second pass.
        fs::remove_all(home_ / ".fltk");
        if (fileInTheWay) {
            std::ofstream(home_ / ".fltk") << "not a directory";
        } else {
            fs::create_directories(file());
        }
        // The save reports nothing to the caller. Its values differ from the defaults in size and
        // animation, so the load that follows would show it if they had been stored.
        save_view_settings({200, false});
        expect_defaults(load_view_settings());
    }
}
