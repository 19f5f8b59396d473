#include "setup/profile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <streambuf>
#include <string>
#include <vector>

#include "setup/settings.h"
#include "setup_test_util.h"

namespace tunk {
namespace {

using setup_test::ReadFile;
using setup_test::RunAsOrdinaryUser;
using setup_test::TempDir;
using setup_test::WriteFile;
namespace fs = std::filesystem;

// The names in the folder that a save gives its temporary files.
std::vector<std::string> TempFiles(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. What follows the infix is not looked at, so a leftover with an odd ending is found
        // too.
        if (name.rfind(std::string(kProfileName) + kProfileTempInfix, 0) == 0) found.push_back(name);
    }
    return found;
}

// Puts CR LF after each entry, the last one included; ProfileWithLine relies on that when it
// splits the text again.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// The file the program writes from its built-in defaults, line by line.
const std::string kDefaultProfile = Lines({
    " 584285", "GREGORIAN", "NEW", "LPT1:", "Y", "C",
    " 14", " 1", " 0", " 7", " 12", " 7", " 11", " 1", " 10", " 1", " 1", " 14", " 7", " 12",
    " 8", " 15", " 0", " 12",
    " 0", " 7", " 0", " 7", " 15", " 0", " 0", " 7", " 7", " 0", " 7", " 7", " 0", " 7", " 0",
    " 15", " 0", " 15"});

// The default profile with line n (1-based) replaced.
std::string ProfileWithLine(int n, const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < kDefaultProfile.size()) {
        const auto end = kDefaultProfile.find("\r\n", start);
        lines.push_back(kDefaultProfile.substr(start, end - start));
        start = end + 2;
    }
    // n must be 1 to 42. The text goes in as it is, so a line end inside it would shift the lines
    // after it.
    lines[static_cast<std::size_t>(n - 1)] = text;
    return Lines(lines);
}

TEST(Profile, FirstStartWritesTheDefaultProfileByteForByte) {
    TempDir dir;
    Settings settings;
    FillColorPalette(settings.colorPalette);
    FillMonochromePalette(settings.monoPalette);
    EXPECT_EQ(LoadProfile(dir.path(), settings).end, ProfileLoadEnd::Created);
    EXPECT_EQ(ReadFile(dir.path() / kProfileName), kDefaultProfile);
    // The settings in memory must give the same text as the file, so the first run and the next
    // one start alike.
    EXPECT_EQ(ProfileText(settings), kDefaultProfile);
    EXPECT_EQ(TempFiles(dir.path()), std::vector<std::string>{});
}

TEST(Profile, SavedSettingsLoadBackUnchanged) {
    TempDir dir;
    Settings saved;
    // Each value set here differs from its default, so a line that was not saved or not read back
    // shows up below.
    saved.jdnCorrelation = 584283;
    saved.dateFormat = "JULIAN";
    saved.spellingStyle = "OLD";
    saved.printDestination = "MY FILE.TXT";
    saved.formFeedAfterPrint = "N";
    saved.displayType = "M";
    saved.colorPalette[0] = 3;
    saved.colorPalette[17] = -2;
    saved.monoPalette[5] = 15;
    ASSERT_TRUE(SaveProfile(dir.path(), saved));

    Settings loaded;
    const ProfileLoad load = LoadProfile(dir.path(), loaded);
    EXPECT_EQ(load.end, ProfileLoadEnd::Read);
    EXPECT_EQ(load.damagedLines, std::vector<int>{});
    EXPECT_EQ(ProfileText(loaded), ProfileText(saved));
    EXPECT_EQ(loaded.printDestination, "MY FILE.TXT");
    EXPECT_EQ(loaded.colorPalette[17], -2);
    // A space, six digits and CR LF make 1 + 6 + 2 = 9 bytes.
    EXPECT_EQ(ReadFile(dir.path() / kProfileName).substr(0, 9), " 584283\r\n");
}

// Text after the number is dropped, so "584283 days" gives 584283. A half goes to the even
// neighbour: 584283.5 and 584284.5 both give 584284, while 2.5 gives 2 and 3.5 gives 4. A palette
// value beyond 16 bits is clamped without the line being called damaged.
TEST(Profile, NumbersAreReadAsTheirLeadingNumberRoundedHalfToEven) {
    struct Case { int line; std::string text; long long value; };
    // Too large for a 64-bit integer and for a double, so the conversion itself overflows, not
    // just the 16-bit range.
    const std::string manyDigits(400, '9');
    const Case cases[] = {
        {1, " 584283", 584283},
        {1, "584283 days", 584283},
        {1, " 584283.5", 584284},
        {1, " 584284.5", 584284},
        {7, " 2.5", 2},
        {7, " 3.5", 4},
        {7, " 12.49", 12},
        {7, "", 0},                 // a blank palette line is colour 0
        {7, " 70000", 32767},       // beyond 16 bits: clamped
        {7, "-70000", -32768},
        {24, manyDigits, 32767},
        {42, " 9x", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ": \"" + c.text.substr(0, 20) + "\"");
        Settings s;
        const ProfileRead read = ParseProfileText(ProfileWithLine(c.line, c.text), s);
        ASSERT_EQ(read.end, ProfileReadEnd::Read);
        EXPECT_EQ(read.damagedLines, std::vector<int>{});
        const long long got = c.line == 1    ? s.jdnCorrelation
                              : c.line <= 24 ? s.colorPalette[static_cast<std::size_t>(c.line - 7)]
                                             : s.monoPalette[static_cast<std::size_t>(c.line - 25)];
        EXPECT_EQ(got, c.value);
    }
}

// The program writes nothing outside 100000..1000000, and beyond it the western years overrun
// their columns: such a line is damaged, and the default stands in for it.
TEST(Profile, ACorrelationOutsideItsRangeIsADamagedLineAndTheDefaultIsUsed) {
    struct Case { std::string text; bool damaged; std::int32_t value; };
    const std::string manyDigits(400, '9');
    // Both bounds belong to the range, and it is checked after rounding: 99999.5 becomes 100000
    // and is accepted, 99999 is not. A blank line is damaged here, whereas a blank palette line is
    // simply 0.
    const Case cases[] = {
        {" 2147483647", true, 584285},
        {"-99999999999", true, 584285},
        {manyDigits, true, 584285},
        {"-" + manyDigits, true, 584285},
        {" 99999", true, 584285},
        {" 1000001", true, 584285},
        {"   -12", true, 584285},
        {"", true, 584285},
        {"none", true, 584285},
        {" 100000", false, 100000},
        {" 1000000", false, 1000000},
        {" 99999.5", false, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text.substr(0, 20) + "\"");
        Settings s;
        // Neither the default nor a result of any case, so finding 584285 afterwards proves that
        // the default was put in and the old value not just left.
        s.jdnCorrelation = 584283;
        const ProfileRead read = ParseProfileText(ProfileWithLine(1, c.text), s);
        ASSERT_EQ(read.end, ProfileReadEnd::Read);
        EXPECT_EQ(read.damagedLines, c.damaged ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(s.jdnCorrelation, c.value);
        EXPECT_EQ(s.dateFormat, "GREGORIAN");  // the other lines are read as ever
    }
}

// The text is neither trimmed nor changed in case: both outer spaces and the small letters must
// survive.
TEST(Profile, TextLinesAreKeptExactly) {
    Settings s;
    ASSERT_EQ(ParseProfileText(ProfileWithLine(4, " lpt1: "), s).end, ProfileReadEnd::Read);
    EXPECT_EQ(s.printDestination, " lpt1: ");
}

// What a C string of the line would say is what the line says: the dialog, the printing and
// the file name all see the same text.
TEST(Profile, ALineIsReadUpToItsFirstNul) {
    struct Case { int line; std::string text; std::string kept; };
    // The lengths are spelled out because a string built from a bare literal would end at its
    // first NUL and lose the bytes under test.
    const Case cases[] = {
        {4, std::string("OUT\0.TXT", 7), "OUT"},
        {4, std::string("\0LPT2:", 6), ""},
        {2, std::string("JULIAN\0\0", 8), "JULIAN"},
        {3, std::string("OLD\0NEW", 7), "OLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        Settings s;
        ASSERT_EQ(ParseProfileText(ProfileWithLine(c.line, c.text), s).end, ProfileReadEnd::Read);
        const std::string& got = c.line == 2 ? s.dateFormat : c.line == 3 ? s.spellingStyle : s.printDestination;
        EXPECT_EQ(got, c.kept);
        EXPECT_EQ(s.formFeedAfterPrint, "Y");  // the lines after it are where they were
    }
    // A NUL before the correlation's digits leaves no number: a damaged line.
    Settings s;
    EXPECT_EQ(ParseProfileText(ProfileWithLine(1, std::string("\0 584283", 8)), s).damagedLines,
              std::vector<int>{1});
}

TEST(Profile, LineEndsOtherThanCrLfAreAcceptedAndLinesAfter42Ignored) {
    std::string lf = kDefaultProfile;
    // Erasing the CR leaves its LF at p, so searching on from p finds the next pair and the loop
    // moves forward.
    for (auto p = lf.find("\r\n"); p != std::string::npos; p = lf.find("\r\n", p)) lf.erase(p, 1);
    const std::string noLastEnd = kDefaultProfile.substr(0, kDefaultProfile.size() - 2);
    const std::string extra = ProfileWithLine(1, " 584283") + "junk\r\nmore\r\n";
    for (const std::string& text : {lf, noLastEnd, extra}) {
        Settings s;
        s.displayType = "?";
        ASSERT_EQ(ParseProfileText(text, s).end, ProfileReadEnd::Read);
        EXPECT_EQ(s.displayType, "C");
        EXPECT_EQ(s.monoPalette[17], 15);
    }
}

// A stream that hands out `head`, then `fill` bytes for `fillLength` bytes (forever when
// negative), then `tail`, a few kilobytes at a time, and counts what it handed out.
class GeneratedBuf : public std::streambuf {
public:
    // A fillLength of 0 leaves the fill out; with a negative one the tail is never reached.
    GeneratedBuf(std::string head, char fill, long long fillLength, std::string tail)
        : head_(std::move(head)), tail_(std::move(tail)), fill_(fill), fillLeft_(fillLength) {}
    // Counts whole chunks as they are made, so it may run ahead of what the reader has consumed.
    long long handedOut() const { return handedOut_; }

protected:
    // Runs when the reader has used up its chunk. The next one is filled from head, fill and tail
    // in that order and may span them: a head of 300 bytes is followed by 3796 fill bytes. Only
    // the last chunk can be shorter than kChunk, and an empty one means the end.
    int_type underflow() override {
        chunk_.clear();
        while (chunk_.size() < kChunk) {
            if (headAt_ < head_.size()) {
                const std::string part = head_.substr(headAt_, kChunk - chunk_.size());
                headAt_ += part.size();
                chunk_ += part;
            } else if (fillLeft_ != 0) {
                const long long n = fillLeft_ < 0 ? static_cast<long long>(kChunk - chunk_.size())
                                                  : std::min<long long>(fillLeft_, static_cast<long long>(kChunk - chunk_.size()));
                chunk_.append(static_cast<std::size_t>(n), fill_);
                // An endless fill stays negative and is not counted down.
                if (fillLeft_ > 0) fillLeft_ -= n;
            } else if (tailAt_ < tail_.size()) {
                const std::string part = tail_.substr(tailAt_, kChunk - chunk_.size());
                tailAt_ += part.size();
                chunk_ += part;
            } else {
                break;
            }
        }
        if (chunk_.empty()) return traits_type::eof();
        handedOut_ += static_cast<long long>(chunk_.size());
        // The reader works directly in chunk_, so it must stay untouched until the next underflow.
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        // The conversion keeps a byte such as 0xFF from being taken for the end of the stream.
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    static constexpr std::size_t kChunk = 4096;
    std::string head_, tail_, chunk_;
    std::size_t headAt_ = 0, tailAt_ = 0;
    char fill_;
    // Fill bytes still to come: negative without end, 0 when the tail is next.
    long long fillLeft_;
    long long handedOut_ = 0;
};

// Bytes this process has read from files so far.
long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    // The file is made of pairs of key and number. Where it cannot be opened the first read fails
    // and the result is -1, which the caller takes as "not counted".
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

TEST(Profile, ReadingStopsAtTheEndOfLine42WhateverFollows) {
    const std::string profile = ProfileWithLine(2, "JULIAN");
    for (const char junk : {'x', '\n'}) {
        SCOPED_TRACE(junk == 'x' ? "one endless line" : "endless empty lines");
        GeneratedBuf in(profile, junk, -1, "");
        Settings s;
        ASSERT_EQ(ReadProfileStream(in, s).end, ProfileReadEnd::Read);
        EXPECT_EQ(s.dateFormat, "JULIAN");
        EXPECT_EQ(s.monoPalette[17], 15);
        EXPECT_LE(in.handedOut(), static_cast<long long>(profile.size()) + 4096);
    }
}

TEST(Profile, LongLinesAreCutAndTheLinesAfterThemStillRead) {
    // Line 4 runs to 16 MB: only its first kProfileLineLimit bytes are kept.
    const std::string text = ProfileWithLine(4, "@");
    const std::size_t at = text.find("@");
    GeneratedBuf in(text.substr(0, at), 'D', 16LL << 20, text.substr(at + 1));
    Settings s;
    ASSERT_EQ(ReadProfileStream(in, s).end, ProfileReadEnd::Read);
    EXPECT_EQ(s.printDestination, std::string(kProfileLineLimit, 'D'));
    EXPECT_EQ(s.formFeedAfterPrint, "Y");
    EXPECT_EQ(s.displayType, "C");
    EXPECT_EQ(s.monoPalette[17], 15);

    Settings parsed;
    ASSERT_EQ(ParseProfileText(ProfileWithLine(2, std::string(kProfileLineLimit + 7, 'J')), parsed).end,
              ProfileReadEnd::Read);
    EXPECT_EQ(parsed.dateFormat, std::string(kProfileLineLimit, 'J'));
    EXPECT_EQ(parsed.spellingStyle, "NEW");
}

TEST(Profile, ProfileWithAHugeTailLoadsAndOnlyItsBeginningIsRead) {
    TempDir dir;
    const std::string good = ProfileWithLine(3, "OLD");
    {
        // The block closes the stream, so all of it is written out before the size is taken and
        // the profile is loaded.
        std::ofstream out(dir.path() / kProfileName, std::ios::binary);
        out << good;
        const std::string junk(1 << 20, 'j');
        // Only every second megabyte is followed by a line end, so the tail consists of lines of 2
        // MB each.
        for (int mb = 0; mb < 48; ++mb) out << junk << (mb % 2 ? "\r\n" : "");
    }
    ASSERT_GT(fs::file_size(dir.path() / kProfileName), 48u << 20);
    const long long before = BytesReadSoFar();
    Settings s;
    EXPECT_EQ(LoadProfile(dir.path(), s).end, ProfileLoadEnd::Read);
    EXPECT_EQ(s.spellingStyle, "OLD");
    EXPECT_EQ(ProfileText(s), good);
    // Skipped only here, so the load itself is still checked on systems without the counter.
    if (before < 0) GTEST_SKIP() << "this system does not count the bytes a process reads";
    // The difference also includes reading the counter file itself, so the bound is loose, yet far
    // below the 48 MB of the tail.
    EXPECT_LT(BytesReadSoFar() - before, 1 << 20);
}

// Only the exact text "C" chooses colour: a small c, an empty line or a trailing space does not.
// The text is kept as read, not corrected.
TEST(Profile, DisplayTypeOtherThanCChoosesTheMonochromePalette) {
    struct Case { const char* displayType; bool colour; };
    const Case cases[] = {{"C", true}, {"M", false}, {"X", false}, {"c", false}, {"", false},
                          {"C ", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayType);
        TempDir dir;
        WriteFile(dir.path() / kProfileName, ProfileWithLine(6, c.displayType));
        Settings s;
        EXPECT_EQ(LoadProfile(dir.path(), s).end, ProfileLoadEnd::Read);
        EXPECT_EQ(s.displayType, c.displayType);
        // Addresses are compared, because the question is which of the two palettes in s is handed
        // out, not what it contains.
        EXPECT_EQ(&ActivePalette(s), c.colour ? &s.colorPalette : &s.monoPalette);
    }
}

TEST(Profile, ShortOrUnreadableProfileLeavesTheSettingsAndTheFile) {
    const std::string full = kDefaultProfile;
    const std::string fortyOne = full.substr(0, full.rfind("\r\n", full.size() - 3) + 2);
    for (const std::string& text : {std::string(), fortyOne, std::string("\r\n\r\n")}) {
        TempDir dir;
        WriteFile(dir.path() / kProfileName, text);
        Settings s;
        s.dateFormat = "JULIAN";
        EXPECT_EQ(LoadProfile(dir.path(), s).end, ProfileLoadEnd::Short);
        EXPECT_EQ(s.dateFormat, "JULIAN");
        EXPECT_EQ(ReadFile(dir.path() / kProfileName), text);  // never "repaired"
    }
    TempDir dir;
    // A folder under the profile's name exists but cannot be read as a file, for root as well,
    // whom permission bits would not stop.
    fs::create_directory(dir.path() / kProfileName);
    Settings s;
    s.dateFormat = "JULIAN";
    EXPECT_EQ(LoadProfile(dir.path(), s).end, ProfileLoadEnd::Unreadable);
    EXPECT_EQ(s.dateFormat, "JULIAN");
}

// A FIFO of the profile's name never holds the start.
TEST(Profile, ProfileThatIsAFifoIsUnreadableAtOnce) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir.path() / kProfileName).c_str(), 0600), 0);
    Settings s;
    // Nobody writes to this FIFO, so an ordinary blocking open would wait forever and the test
    // would hang instead of failing.
    EXPECT_EQ(ReadProfileFile(dir.path() / kProfileName, s).end, ProfileReadEnd::Unreadable);
}

TEST(Profile, ADamagedLineLoadsWithTheDefaultAndIsNamed) {
    TempDir dir;
    WriteFile(dir.path() / kProfileName, ProfileWithLine(1, " 2147483647"));
    Settings s;
    const ProfileLoad load = LoadProfile(dir.path(), s);
    EXPECT_EQ(load.end, ProfileLoadEnd::Read);
    EXPECT_EQ(load.damagedLines, std::vector<int>{1});
    EXPECT_EQ(ProfileText(s), kDefaultProfile);
    EXPECT_EQ(ReadFile(dir.path() / kProfileName), ProfileWithLine(1, " 2147483647"));  // as it was
}

// The profile may not be replaced: every write bit is taken away. This works for every user,
// root included, for whom a read-only folder is no obstacle.
TEST(Profile, FailedSaveKeepsTheOldProfile) {
    TempDir dir;
    // Differs from what the refused save would write, so a replaced file could not go unnoticed.
    const std::string old = ProfileWithLine(2, "JULIAN");
    WriteFile(dir.path() / kProfileName, old);
    fs::permissions(dir.path() / kProfileName, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(SaveProfile(dir.path(), Settings{}));
    EXPECT_EQ(ReadFile(dir.path() / kProfileName), old);
}

TEST(Profile, ReadOnlyFolderKeepsTheOldProfile) {
    TempDir dir;
    WriteFile(dir.path() / kProfileName, kDefaultProfile);
    // Root writes into read-only folders, so as root the save runs as an ordinary user who owns
    // the folder and the profile (the profile itself writable): only the folder says no.
    const bool root = geteuid() == 0;
    if (root) {
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(chown((dir.path() / kProfileName).c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
    }
    // Comes after the files are in place: reading and searching stay allowed, but no name can be
    // created or renamed in the folder any more.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto save = [&] {
        Settings changed;
        changed.dateFormat = "JULIAN";
        return SaveProfile(dir.path(), changed) ? 1 : 0;
    };
    if (root) {
        EXPECT_EQ(RunAsOrdinaryUser(save), 0);
    } else {
        EXPECT_EQ(save(), 0);
    }
    EXPECT_EQ(ReadFile(dir.path() / kProfileName), kDefaultProfile);
}

TEST(Profile, MissingProfileThatCannotBeWrittenLeavesTheDefaults) {
    TempDir dir;
    Settings s;
    // Without the folder there is neither a profile to read nor a place to make one; the load
    // reports that and the defaults remain usable.
    EXPECT_EQ(LoadProfile(dir.path() / "no such folder", s).end, ProfileLoadEnd::NotCreated);
    EXPECT_EQ(ProfileText(s), kDefaultProfile);
}

TEST(Profile, ReadProfileFileLeavesSettingsOnMissingOrDamagedFiles) {
    TempDir dir;
    Settings s;
    // The same settings go through a missing, a short and a whole file in turn: "OLD" must outlast
    // the first two, and only the whole file may replace it.
    s.spellingStyle = "OLD";
    EXPECT_EQ(ReadProfileFile(dir.path() / kProfileName, s).end, ProfileReadEnd::Missing);
    WriteFile(dir.path() / kProfileName, " 584283\r\nJULIAN\r\n");
    EXPECT_EQ(ReadProfileFile(dir.path() / kProfileName, s).end, ProfileReadEnd::Short);
    EXPECT_EQ(s.spellingStyle, "OLD");
    WriteFile(dir.path() / kProfileName, kDefaultProfile);
    EXPECT_EQ(ReadProfileFile(dir.path() / kProfileName, s).end, ProfileReadEnd::Read);
    EXPECT_EQ(s.spellingStyle, "NEW");
}

}  // namespace
}  // namespace tunk
