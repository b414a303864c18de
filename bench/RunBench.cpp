// Whole runs of the figure mode as the host starts them: the exchange file read from beside
// the program, the figures found and divided, the answer and the settings written back. Each
// drawing is timed beside the cost of only reading its exchange file and writing an answer of
// the same size in the same way (a new file flushed to the disk, renamed over the old one),
// which no run can go below, and beside the answer alone: its lines buffered and written. The
// reading itself is timed both ways: the whole file decoded into a list of lines, and line by
// line from the bytes as the reader does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/run/Form1.h"
#include "testsupport/runs/RandomDrawings.h"
#include "bench/mode2/Mode2Drawings.h"
#include "exchange/TJGdata.h"
#include "platform/FileWriting.h"
#include "platform/TextFile.h"
#include "platform/TextLineBuffer.h"
#include "platform/TextLineReading.h"

namespace qz58::bench {
namespace {

namespace fs = std::filesystem;

enum class RunDrawing {
  kCircleOf3600Chords,  // one circle drawn as 3600 lines
  kRectangles2500,      // 2,500 separate rectangles
  kRoomsWithArcs10000,  // 10^4 rooms with quarter-round corners (4 lines and 4 arcs each)
  kOutline100000Lines,  // one wavy outline of 10^5 lines
};

std::string MakeExchangeText(RunDrawing d) {
  TJGdata JG;
  switch (d) {
    case RunDrawing::kCircleOf3600Chords:
    case RunDrawing::kOutline100000Lines: {
      const bool circle = d == RunDrawing::kCircleOf3600Chords;
      const int32_t n = circle ? 3600 : 100000;
      testing::DrawingBuilder b(2024, testing::DrawingStyle{1000, 500, false, false, 0});
      std::vector<std::pair<double, double>> corners;
      corners.reserve(static_cast<size_t>(n));
      for (int32_t k = 0; k < n; ++k) {
        const double t = 2 * M_PI * k / n;
        // A smooth outline of 40 waves around a circle: star-shaped, so always simple.
        const double r = circle ? 5000 : 5000 * (1 + 0.2 * std::sin(40 * t));
        corners.emplace_back(std::round(r * std::cos(t) * 1000) / 1000,
                             std::round(r * std::sin(t) * 1000) / 1000);
      }
      b.Polygon(corners);
      b.Into(JG);
      break;
    }
    case RunDrawing::kRectangles2500:
      MakeDrawing(Drawing::kRectangles, 10000, JG);
      break;
    case RunDrawing::kRoomsWithArcs10000:
      MakeDrawing(Drawing::kRoundedRooms, 80000, JG);
      break;
  }
  return ExchangeText(JG);
}

// A folder with the program's name in it, as the host starts the program.
class RunFolder {
 public:
  RunFolder() {
    path_ = fs::temp_directory_path() / ("qz58-run-bench-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~RunFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The exchange text and the program's answer to it, made once per drawing.
struct Prepared {
  std::string input;
  uintmax_t answerSize = 0;
  TextLines answer;
};

void RunOnce(const RunFolder& folder) {
  TForm1 form(TextFromPath(folder / "qz58"), {u"2"});
  form.FormShow();
  form.Close();
}

const char* RunDrawingName(RunDrawing d) {
  switch (d) {
    case RunDrawing::kCircleOf3600Chords:
      return "circle_3600_chords";
    case RunDrawing::kRectangles2500:
      return "rectangles_2500";
    case RunDrawing::kRoomsWithArcs10000:
      return "rooms_with_arcs_10000";
    case RunDrawing::kOutline100000Lines:
      return "outline_100000_lines";
  }
  return "";
}

const Prepared& PreparedFor(RunDrawing d, const RunFolder& folder) {
  static std::map<RunDrawing, Prepared> prepared;
  auto found = prepared.find(d);
  if (found != prepared.end()) return found->second;
  Prepared p;
  p.input = MakeExchangeText(d);
  // The inputs can be kept, to time the program itself on them as whole processes.
  if (const char* keep = std::getenv("QZ58_RUN_BENCH_INPUTS"); keep != nullptr && *keep) {
    WriteFile(fs::path(keep) / (std::string(RunDrawingName(d)) + ".txt"), p.input);
  }
  WriteFile(folder / "JWC_TEMP.TXT", p.input);
  RunOnce(folder);
  p.answerSize = fs::file_size(folder / "JWC_TEMP.TXT");
  ReadTextFile(folder / "JWC_TEMP.TXT", p.answer);
  return prepared.emplace(d, std::move(p)).first->second;
}

void WholeRun(benchmark::State& state, RunDrawing d) {
  const RunFolder folder;
  const Prepared& p = PreparedFor(d, folder);
  for (auto _ : state) {
    state.PauseTiming();
    WriteFile(folder / "JWC_TEMP.TXT", p.input);
    state.ResumeTiming();
    RunOnce(folder);
  }
  state.counters["input_bytes"] = static_cast<double>(p.input.size());
  state.counters["answer_bytes"] = static_cast<double>(p.answerSize);
}

// The floor: the input's bytes read, an answer of the same size written and renamed over it.
void ReadAndWrite(benchmark::State& state, RunDrawing d) {
  const RunFolder folder;
  const Prepared& p = PreparedFor(d, folder);
  const std::string answer(p.answerSize, 'x');
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  const fs::path temporary = folder / "JWC_TEMP.TXT.tmp";
  for (auto _ : state) {
    state.PauseTiming();
    WriteFile(exchange, p.input);
    state.ResumeTiming();
    std::string bytes;
    ReadFileBytes(exchange, bytes);
    benchmark::DoNotOptimize(bytes.data());
    SystemFileWriting().WriteNewFile(temporary, answer);
    SystemFileWriting().ReplaceFile(temporary, exchange);
  }
}

// The answer's share of a run: the same command lines put into the output buffer one by one
// and the buffer written over the exchange file, as a run ends.
void AnswerOnly(benchmark::State& state, RunDrawing d) {
  const RunFolder folder;
  const Prepared& p = PreparedFor(d, folder);
  const std::u16string exchange = TextFromPath(folder / "JWC_TEMP.TXT");
  for (auto _ : state) {
    TJGdata JG;
    JG.MojiCode = p.answer.encoding == TextEncoding::Utf8;
    for (const std::u16string& line : p.answer.lines) JG.SendMem(line);
    JG.SaveTempFile(exchange);
  }
  state.counters["answer_lines"] = static_cast<double>(p.answer.lines.size());
}

// The same answer with one comment line of the host's language after its first line (as a
// run that reports a figure it could not measure writes), put into a line buffer and written
// as SaveTempFile writes it: each line put with the answer's encoding, so that the buffer is
// the file, or put as text only, so that the file is encoded afresh from the texts.
void AnswerWithComment(benchmark::State& state, RunDrawing d, bool putWithEncoding) {
  const RunFolder folder;
  const Prepared& p = PreparedFor(d, folder);
  const fs::path exchange = folder / "JWC_TEMP.TXT";
  const TextEncoding encoding = p.answer.encoding == TextEncoding::Utf8 ? TextEncoding::Utf8
                                                                        : TextEncoding::Ansi;
  std::vector<std::u16string> lines = p.answer.lines;
  const std::u16string comment = u"h#\u9589\u3058\u3066\u3044\u307E\u305B\u3093";
  lines.insert(lines.begin() + (lines.empty() ? 0 : 1), comment);
  for (auto _ : state) {
    TextLineBuffer buffer;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (putWithEncoding) {
        buffer.Put(i, lines[i], encoding);
      } else {
        buffer.Put(i, lines[i]);
      }
    }
    WriteTextFileAtomic(exchange, buffer, lines.size(), encoding);
  }
}

// Reading only: every line decoded, kept whole or one at a time.
void DecodeWholeFile(benchmark::State& state, RunDrawing d) {
  const RunFolder folder;
  const std::string input = MakeExchangeText(d);
  WriteFile(folder / "JWC_TEMP.TXT", input);
  for (auto _ : state) {
    TextLines lines;
    ReadTextFile(folder / "JWC_TEMP.TXT", lines);
    benchmark::DoNotOptimize(lines.lines.data());
  }
}

void DecodeLineByLine(benchmark::State& state, RunDrawing d) {
  const RunFolder folder;
  const std::string input = MakeExchangeText(d);
  WriteFile(folder / "JWC_TEMP.TXT", input);
  for (auto _ : state) {
    std::string bytes;
    ReadFileBytes(folder / "JWC_TEMP.TXT", bytes);
    size_t units = 0;
    ForEachTextLine(bytes, [&units](const std::u16string& line) { units += line.size(); });
    benchmark::DoNotOptimize(units);
  }
}

#define QZ58_RUN_BENCH(name, drawing)                                                           \
  BENCHMARK_CAPTURE(WholeRun, name, drawing)->Unit(benchmark::kMillisecond)->UseRealTime();     \
  BENCHMARK_CAPTURE(ReadAndWrite, name, drawing)->Unit(benchmark::kMillisecond)->UseRealTime(); \
  BENCHMARK_CAPTURE(AnswerOnly, name, drawing)->Unit(benchmark::kMillisecond)->UseRealTime();   \
  BENCHMARK_CAPTURE(AnswerWithComment, name##_as_file, drawing, true)                           \
      ->Unit(benchmark::kMillisecond)                                                           \
      ->UseRealTime();                                                                          \
  BENCHMARK_CAPTURE(AnswerWithComment, name##_as_text, drawing, false)                          \
      ->Unit(benchmark::kMillisecond)                                                           \
      ->UseRealTime();                                                                          \
  BENCHMARK_CAPTURE(DecodeWholeFile, name, drawing)->Unit(benchmark::kMillisecond);             \
  BENCHMARK_CAPTURE(DecodeLineByLine, name, drawing)->Unit(benchmark::kMillisecond)

QZ58_RUN_BENCH(circle_3600_chords, RunDrawing::kCircleOf3600Chords);
QZ58_RUN_BENCH(rectangles_2500, RunDrawing::kRectangles2500);
QZ58_RUN_BENCH(rooms_with_arcs_10000, RunDrawing::kRoomsWithArcs10000);
QZ58_RUN_BENCH(outline_100000_lines, RunDrawing::kOutline100000Lines);

}  // namespace
}  // namespace qz58::bench
