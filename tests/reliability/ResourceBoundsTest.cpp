// Very large inputs: a million records, lines of ten million characters, a hundred thousand
// figures. Each run must end (by itself, or within moments of the Esc key when the user gives
// up waiting) in bounded memory, and must still answer the host properly.
//
// The program runs in a child process, so that its peak memory (ru_maxrss) and its time are
// its own. Runs that finish by themselves use the built program; runs that need the Esc key
// run the same code in a forked copy of this test with the key reported down from a fixed poll
// on. Counting polls rather than time keeps the case the same on fast and slow machines: a
// time-based key could come after a fast machine had already finished.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/run/Form1.h"
#include "testsupport/ScopedEscReader.h"
#include "platform/TextFile.h"
#include "reliability/ReliabilitySupport.h"

namespace qz58::reliability {
namespace {

namespace fs = std::filesystem;

const std::u16string kEscComment = u"h#[ESC]キーを押しましたので中断します。";

// Writes a large exchange file piece by piece.
class ExchangeWriter {
 public:
  explicit ExchangeWriter(const fs::path& file) : out_(file, std::ios::binary | std::ios::trunc) {
    buffer_.reserve(1 << 20);
  }
  ~ExchangeWriter() { Flush(); }
  ExchangeWriter(const ExchangeWriter&) = delete;
  ExchangeWriter& operator=(const ExchangeWriter&) = delete;

  ExchangeWriter& operator<<(const std::string& text) {
    buffer_ += text;
    if (buffer_.size() > (1 << 20) - 4096) Flush();
    return *this;
  }
  ExchangeWriter& Repeat(char c, size_t count) {
    Flush();
    const std::string block(1 << 16, c);
    for (size_t left = count; left > 0;) {
      const size_t n = std::min(left, block.size());
      out_.write(block.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
    return *this;
  }
  void Flush() {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }

 private:
  std::ofstream out_;
  std::string buffer_;
};

std::string Num(long value) {
  return std::to_string(value);
}

// --- The inputs --------------------------------------------------------------------------------

// A million separate short lines and, in mode 1, a triangle of indicated points.
void MillionLines(ExchangeWriter& w) {
  w << "lc1\r\nlt1\r\nhp1 0 0\r\nhp2 10 0\r\nhp3 0 10\r\n";
  for (long k = 0; k < 1000000; ++k) {
    w << Num(k * 3) + " " + Num(k % 977) + " " + Num(k * 3 + 1) + " " + Num(k % 977) + "\r\n";
  }
}

// The same million lines as 250 000 closed squares: every one of them is a figure to chain.
void QuarterMillionSquares(ExchangeWriter& w) {
  w << "lc1\r\nlt1\r\n";
  for (long k = 0; k < 250000; ++k) {
    const long x = (k % 500) * 20;
    const long y = (k / 500) * 20;
    const std::string a = Num(x) + " " + Num(y);
    const std::string b = Num(x + 10) + " " + Num(y);
    const std::string c = Num(x + 10) + " " + Num(y + 10);
    const std::string d = Num(x) + " " + Num(y + 10);
    w << a + " " + b + "\r\n" + b + " " + c + "\r\n" + c + " " + d + "\r\n" + d + " " + a + "\r\n";
  }
}

// Lines of ten million characters: a text, a keyword without any blank, and five million
// fields; then a 10 × 10 square in mode 2 and a triangle in mode 1.
void TenMillionCharacterLines(ExchangeWriter& w) {
  w << "lc1\r\nlt1\r\nch 0 0 1 0 \"";
  w.Repeat('a', 10000000);
  w << "\r\n";
  w.Repeat('k', 10000000);
  w << "\r\n";
  for (long k = 0; k < 5000000; ++k) w << "1 ";
  w << "\r\n0 0 10 0\r\n10 0 10 10\r\n10 10 0 10\r\n0 10 0 0\r\n";
  w << "hp1 0 0\r\nhp2 10 0\r\nhp3 0 10\r\n";
}

// A hundred thousand circles side by side.
void HundredThousandCircles(ExchangeWriter& w) {
  w << "lc1\r\nlt1\r\n";
  for (long k = 0; k < 100000; ++k) {
    w << "ci " + Num((k % 316) * 30) + " " + Num((k / 316) * 30) + " 10\r\n";
  }
}

// Settings with the fewest chords, so that the figures themselves stay small.
const std::string kFewestChords = "50\n50\n0\n0\n-1\n0\n0\n-1\n0\n0\n0\n0\n3\n3\n0\n";
// Settings with the most chords and solids.
const std::string kMostChords = "50\n50\n0\n0\n-1\n0\n0\n-1\n0\n0\n1\n255\n3600\n3600\n0\n";

// A hundred circles of 3600 chords each, filled with solids: 360 000 triangles to cut and draw.
void HundredFineCircles(ExchangeWriter& w) {
  w << "lc1\r\n";
  for (long k = 0; k < 100; ++k)
    w << "ci " + Num((k % 10) * 300) + " " + Num((k / 10) * 300) + " 100\r\n";
}

// --- The cases ---------------------------------------------------------------------------------

// What the reply must hold: the area text of each figure drawn, how many times (0: at least
// once), and whether the run was stopped with Esc (its comment closes the reply).
struct Reply {
  std::u16string areaText;
  long count = 0;
  bool stoppedByEsc = false;
};

// The triangle of indicated points (0, 0), (10, 0), (0, 10).
const Reply kTriangle{u"50.0000mm^u2", 1};
// The 10 × 10 square.
const Reply kSquare{u"100.0000mm^u2", 1};
// A circle of radius 10 as 3 chords: the inscribed triangle, (3·√3 / 4) · 10².
const Reply kEveryCoarseCircle{u"129.9038mm^u2", 100000};
// A circle of radius 100 as 3600 chords: 1800 · 100² · sin(0.1°), with the thousands separator
// of the C locale the program runs in.
const Reply kEveryFineCircle{u"31,415.9106mm^u2", 100};
const Reply kStopped{u"", 0, true};
// Both Esc cases poll once per element at least (a million of them) before their work is
// done, so the key comes while the run is well under way.
constexpr int64_t kEscFromPoll = 200000;

struct ResourceCase {
  const char* name;
  std::function<void(ExchangeWriter&)> input;
  std::string settings;
  int mode;
  // Esc reported down from this poll on; nullopt: never (the built program runs).
  std::optional<int64_t> escFromPoll;
  Reply reply;
  long memoryLimitMiB;  // peak resident memory of the run
  long timeLimitSeconds;
};

const ResourceCase kCases[] = {
    {"million_lines_indicated_points", MillionLines, kFewestChords, 1, std::nullopt, kTriangle,
     1024, 120},
    {"million_lines_selected_figures_esc", MillionLines, kFewestChords, 2, kEscFromPoll, kStopped,
     1024, 120},
    {"quarter_million_squares_esc", QuarterMillionSquares, kFewestChords, 2, kEscFromPoll, kStopped,
     1024, 120},
    {"ten_million_character_lines_mode1", TenMillionCharacterLines, kFewestChords, 1, std::nullopt,
     kTriangle, 1024, 120},
    {"ten_million_character_lines_mode2", TenMillionCharacterLines, kFewestChords, 2, std::nullopt,
     kSquare, 1024, 120},
    {"hundred_thousand_circles", HundredThousandCircles, kFewestChords, 2, std::nullopt,
     kEveryCoarseCircle, 1024, 120},
    {"hundred_circles_of_3600_chords", HundredFineCircles, kMostChords, 2, std::nullopt,
     kEveryFineCircle, 1024, 120},
};

// Test listings show the case's name.
void PrintTo(const ResourceCase& c, std::ostream* os) {
  *os << c.name;
}

class ResourceBounds : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceBounds, EndsInBoundedMemoryAndAnswers) {
  const ResourceCase& c = GetParam();
  TempFolder folder(c.name);
  const fs::path program = InstallProgram(folder.Path());
  WriteBytes(folder.Path() / "qz58.dat", c.settings);
  {
    ExchangeWriter writer(folder.Path() / "JWC_TEMP.TXT");
    c.input(writer);
  }
  const std::chrono::seconds limit(Sanitized() ? c.timeLimitSeconds * 5 : c.timeLimitSeconds);
  const std::u16string modeArgument = c.mode == 1 ? u"1" : u"2";

  ChildOutcome run;
  if (c.escFromPoll) {
    run = RunInChild(
        [&] {
          ScopedEscReader esc(*c.escFromPoll);
          TForm1 form(TextFromPath(program), {modeArgument});
          form.FormShow();
          return true;
        },
        limit);
  } else {
    run = RunProgram(program, {c.mode == 1 ? "1" : "2"}, limit);
  }
  const long peakMiB = run.peakRssKiB / 1024;
  std::printf("[ resource ] %s: %.2f s, peak %ld MiB\n", c.name, run.seconds, peakMiB);
  RecordProperty("seconds", std::to_string(run.seconds));
  RecordProperty("peak_rss_mib", std::to_string(peakMiB));
  ASSERT_TRUE(run.finished) << "still running after " << limit.count() << " s";
  ASSERT_TRUE(run.exitedCleanly) << "ended by a signal";
  EXPECT_EQ(run.exitCode, 0);
  // Under the sanitizers the shadow memory and the quarantine of freed blocks come on top.
  const long memoryLimit = Sanitized() ? c.memoryLimitMiB * 4 : c.memoryLimitMiB;
  EXPECT_LE(peakMiB, memoryLimit);

  EXPECT_TRUE(TemporaryFilesIn(folder.Path()).empty());
  TextLines reply;
  ASSERT_TRUE(ReadTextFile(folder.Path() / "JWC_TEMP.TXT", reply));
  ASSERT_FALSE(reply.lines.empty());
  if (c.reply.stoppedByEsc) {
    EXPECT_EQ(reply.lines.back(), kEscComment);
    return;
  }
  long found = 0;
  for (const std::u16string& line : reply.lines) {
    if (line.find(c.reply.areaText) != std::u16string::npos) ++found;
  }
  if (c.reply.count == 0) {
    EXPECT_GT(found, 0);
  } else {
    EXPECT_EQ(found, c.reply.count);
  }
}

INSTANTIATE_TEST_SUITE_P(Large, ResourceBounds, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResourceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qz58::reliability
