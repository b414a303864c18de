// A structure-aware mutator for the mode targets: most mutations keep the input a settings
// file of valid lines and an exchange file of well-formed lines, arcs, circles and ellipses
// whose coordinates come from small grids (so that ends meet, walls run double and overlap,
// door swings happen), far from the origin as often as near it. The rest are libFuzzer's own
// byte mutations, which keep the malformed inputs coming too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace qz58::fuzz {

class ExchangeGrammar {
 public:
  explicit ExchangeGrammar(unsigned seed) : rng_(seed) {}

  // Mutates `input` (a mode input: [!polls\n] settings \n%%\n exchange) in place.
  void Mutate(std::string& input) {
    Split(input);
    switch (Pick(10)) {
      case 0:
        settings_ = Settings();
        break;
      case 1:
        SetOneSetting();
        break;
      case 2:
        if (!lines_.empty()) lines_.erase(lines_.begin() + Pick(lines_.size()));
        break;
      case 3:
        if (!lines_.empty()) lines_[Pick(lines_.size())] = Figure();
        break;
      case 4:
        // A whole small drawing on one grid: a room of double walls with a door.
        grid_ = Grid();
        for (const std::string& line : Room()) Insert(line);
        break;
      case 5:
        polls_ = Pick(3) == 0 ? std::string() : "!" + std::to_string(1 + Pick(2000)) + "\n";
        break;
      default:
        if (Pick(4) == 0) grid_ = Grid();
        Insert(Figure());
        break;
    }
    input = Join();
  }

 private:
  struct GridChoice {
    double x0 = 0, y0 = 0, step = 100;
  };

  size_t Pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }

  static std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
  }

  void Split(std::string_view input) {
    polls_.clear();
    if (!input.empty() && input.front() == '!') {
      const size_t end = input.find('\n');
      polls_ = std::string(input.substr(0, end == std::string_view::npos ? input.size() : end + 1));
      input.remove_prefix(polls_.size());
    }
    const size_t mark = input.find("\n%%\n");
    settings_.clear();
    if (input.substr(0, 3) == "%%\n") {
      input.remove_prefix(3);
      hasSettings_ = true;
    } else if (mark != std::string_view::npos) {
      settings_ = std::string(input.substr(0, mark));
      input.remove_prefix(mark + 4);
      hasSettings_ = true;
    } else {
      hasSettings_ = Pick(2) == 0;
      if (hasSettings_) settings_ = Settings();
    }
    lines_ = LinesOf(input);
  }

  // The lines of `text`, without their CR LF or LF ends.
  static std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string line(text.substr(0, end));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
  }

  std::string Join() const {
    std::string out = polls_;
    if (hasSettings_) out += settings_ + "\n%%\n";
    for (const std::string& line : lines_) out += line + "\r\n";
    return out;
  }

  void Insert(const std::string& line) {
    lines_.insert(lines_.begin() + Pick(lines_.size() + 1), line);
  }

  // One value for settings line `k` (1-based), inside its range mostly.
  std::string SettingValue(int k) {
    if (Pick(20) == 0) return std::to_string(static_cast<int64_t>(rng_() % 200000) - 100000);
    switch (k) {
      case 1: case 2: return std::to_string(Pick(1000));
      case 3: case 6: return std::to_string(Pick(12));                        // colours
      case 4: case 7: return std::to_string(Pick(10));                        // line types
      case 5: case 8: return std::to_string(static_cast<int>(Pick(5)) - 1);  // widths
      case 12: return std::to_string(rng_() & 0xFFFFFF);                      // solid colour
      case 13: case 14: {
        // The finest divisions are rare: a run of thousands of chords costs a thousand runs.
        static constexpr int kChords[] = {3, 4, 6, 12, 24, 36};
        if (Pick(32) == 0) return Pick(2) ? "360" : "3600";
        return std::to_string(kChords[Pick(6)]);
      }
      case 21: case 22: {
        static constexpr int kWidths[] = {0, 100, 400, 900, 2000, 100000};
        return std::to_string(kWidths[Pick(6)]);
      }
      default: return std::to_string(Pick(2));  // the check boxes, unit and figure finding
    }
  }

  std::string Settings() {
    std::string text;
    for (int k = 1; k <= 23; ++k) text += SettingValue(k) + "\r\n";
    text.resize(text.size() - 2);
    return text;
  }

  void SetOneSetting() {
    std::vector<std::string> lines = LinesOf(settings_);
    while (lines.size() < 23) lines.push_back(SettingValue(static_cast<int>(lines.size()) + 1));
    const size_t k = Pick(23);
    lines[k] = SettingValue(static_cast<int>(k) + 1);
    settings_.clear();
    for (size_t i = 0; i < lines.size(); ++i) settings_ += (i ? "\r\n" : "") + lines[i];
    hasSettings_ = true;
  }

  GridChoice Grid() {
    static constexpr double kOrigins[] = {0, 0, 1e6, -3.5e7, 1e9, 12345.678};
    static constexpr double kSteps[] = {1, 10, 100, 150, 900, 1000, 0.001};
    GridChoice g;
    g.x0 = kOrigins[Pick(6)];
    g.y0 = Pick(2) ? g.x0 : kOrigins[Pick(6)];
    g.step = kSteps[Pick(7)];
    return g;
  }

  double X(int k) const { return grid_.x0 + grid_.step * k; }
  double Y(int k) const { return grid_.y0 + grid_.step * k; }
  int Cell() { return static_cast<int>(Pick(13)) - 6; }

  std::string Segment(double x1, double y1, double x2, double y2) {
    return Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2);
  }

  // A line, arc, circle or ellipse on the grid, or now and then an attribute line.
  std::string Figure() {
    const int a = Cell(), b = Cell(), c = Cell(), d = Cell();
    static constexpr int kAngles[] = {0, 90, 180, 270, 360, 45, -90, 30};
    switch (Pick(8)) {
      case 0: case 1: case 2:
        // Mostly axis-parallel, as walls are.
        if (Pick(3) == 0) return Segment(X(a), Y(b), X(c), Y(d));
        return Pick(2) ? Segment(X(a), Y(b), X(c), Y(b)) : Segment(X(a), Y(b), X(a), Y(d));
      case 3:
        return "ci " + Number(X(a)) + " " + Number(Y(b)) + " " +
               Number(grid_.step * (1 + Pick(6)));
      case 4: case 5:
        return "ci " + Number(X(a)) + " " + Number(Y(b)) + " " +
               Number(grid_.step * (1 + Pick(6))) + " " + std::to_string(kAngles[Pick(8)]) + " " +
               std::to_string(kAngles[Pick(8)]) + " 1 0";
      case 6:
        return "ci " + Number(X(a)) + " " + Number(Y(b)) + " " +
               Number(grid_.step * (1 + Pick(6))) + " 0 360 " + (Pick(2) ? "0.5" : "2") + " " +
               std::to_string(kAngles[Pick(8)]);
      default: {
        static constexpr const char* kAttributes[] = {"lc1", "lc2", "lg1", "ly3", "lt2", "lw1"};
        return kAttributes[Pick(6)];
      }
    }
  }

  // A rectangular room of double walls (wall 1.5 cells thick when the grid allows) with a
  // door: a gap in the inner wall and a quarter arc swinging into the room.
  std::vector<std::string> Room() {
    const int x = Cell(), y = Cell(), w = 2 + static_cast<int>(Pick(6)),
              h = 2 + static_cast<int>(Pick(6));
    const double t = grid_.step * (Pick(2) ? 0.15 : 1);
    const double x1 = X(x), y1 = Y(y), x2 = X(x + w), y2 = Y(y + h);
    std::vector<std::string> lines = {
        Segment(x1, y1, x2, y1), Segment(x2, y1, x2, y2), Segment(x2, y2, x1, y2),
        Segment(x1, y2, x1, y1),
        Segment(x1 + t, y1 + t, x2 - t, y1 + t), Segment(x2 - t, y1 + t, x2 - t, y2 - t),
        Segment(x2 - t, y2 - t, x1 + t, y2 - t)};
    const double door = grid_.step;
    const double d0 = y1 + t + grid_.step * 0.5;
    // The left inner wall with a door opening and its swing.
    lines.push_back(Segment(x1 + t, y2 - t, x1 + t, std::min(d0 + door, y2 - t)));
    lines.push_back(Segment(x1 + t, d0, x1 + t, y1 + t));
    lines.push_back("ci " + Number(x1 + t) + " " + Number(d0) + " " + Number(door) + " 0 90 1 0");
    lines.push_back(Segment(x1 + t, d0, x1 + t + door, d0));
    return lines;
  }

  std::mt19937_64 rng_;
  GridChoice grid_;
  std::string polls_;
  bool hasSettings_ = false;
  std::string settings_;
  std::vector<std::string> lines_;
};

// libFuzzer's custom mutator for a mode target: three times in four the grammar, otherwise
// libFuzzer's own mutations of the bytes.
inline size_t MutateModeInput(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  if (seed % 4 == 3) return LLVMFuzzerMutate(data, size, maxSize);
  static thread_local std::string input;
  input.assign(reinterpret_cast<const char*>(data), size);
  ExchangeGrammar(seed).Mutate(input);
  if (input.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, input.data(), input.size());
  return input.size();
}

}  // namespace qz58::fuzz
