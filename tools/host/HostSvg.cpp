#include "tools/host/HostSvg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "platform/TextHelpers.h"
#include "tools/host/ArcPoints.h"
#include "tools/host/SvgView.h"

namespace qz58 {

namespace {

constexpr double kMargin = 20.0;
constexpr double kFrameWidth = 960.0;
constexpr double kFrameHeight = 720.0;
constexpr double kMinPictureWidth = 640.0;
constexpr double kCaptionLineHeight = 20.0;
constexpr double kMarkSize = 5.0;
// Texts of a known size are drawn at that size in the picture's scale, so that rows of texts
// the program laid out (a table) keep their places relative to each other; within these
// bounds they stay readable and never outgrow the texts of an unknown size.
constexpr double kTextPixels = 13.0;
constexpr double kSmallestTextPixels = 6.0;
constexpr std::string_view kGrey = "#9a9a9a";
constexpr std::string_view kFont = "Noto Sans CJK JP, IPAGothic, sans-serif";

std::string Num(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Text content or attribute value: characters XML cannot hold are dropped (control
// characters) or replaced (lone surrogates), markup characters are escaped.
std::string XmlText(const std::u16string& text) {
  std::u16string clean;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      clean += c;
      clean += text[++i];
    } else if (high || low) {
      clean += u'\uFFFD';
    } else if ((c >= 0x20 || c == u'\t') && c != 0xFFFE && c != 0xFFFF) {
      clean += c;
    }
  }
  std::string out;
  for (char c : Utf16ToUtf8(clean)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Writes the elements of the picture into one string, drawing coordinates through `view`.
class SvgBuilder {
 public:
  explicit SvgBuilder(const SvgView& view) : view_(view) {}

  std::string& Out() { return out_; }

  std::string Point(Point2 p) const { return Num(view_.X(p.x)) + "," + Num(view_.Y(p.y)); }

  void Line(const DrawnLine& line, std::string_view cls, std::string_view stroke) {
    out_ += "<line class=\"" + std::string(cls) + "\" x1=\"" + Num(view_.X(line.from.x)) +
            "\" y1=\"" + Num(view_.Y(line.from.y)) + "\" x2=\"" + Num(view_.X(line.to.x)) +
            "\" y2=\"" + Num(view_.Y(line.to.y)) + "\"" + Stroke(stroke, line.lineType) + "/>\n";
  }

  void Arc(const DrawnArc& arc, std::string_view cls, std::string_view stroke) {
    const std::vector<Point2> points = ArcOutline(arc);
    std::string d;
    for (size_t i = 0; i < points.size(); ++i) d += (i == 0 ? "M" : " L") + Point(points[i]);
    if (arc.full) d += " Z";
    out_ += "<path class=\"" + std::string(cls) + "\" d=\"" + d + "\"" +
            Stroke(stroke, arc.lineType) + "/>\n";
  }

  void Solid(const DrawnSolid& solid, std::string_view element, std::string_view cls,
             std::string_view fill) {
    std::string points;
    for (Point2 p : solid.corners) points += (points.empty() ? "" : " ") + Point(p);
    // The stroke in the fill colour closes the hairline gaps between neighbouring solids
    // and keeps a two-cornered solid visible.
    const std::string colour(fill);
    if (element == "polygon") {
      out_ += "<polygon class=\"" + std::string(cls) + "\" points=\"" + points + "\" fill=\"" +
              colour + "\" stroke=\"" + colour + "\" stroke-width=\"1\"/>\n";
    } else {
      out_ += "<path class=\"" + std::string(cls) + "\" d=\"M" + points + " Z\" fill=\"" + colour +
              "\" stroke=\"" + colour + "\" stroke-width=\"1\"/>\n";
    }
  }

  void Dot(Point2 at, std::string_view cls, std::string_view colour) {
    out_ += "<circle class=\"" + std::string(cls) + "\" cx=\"" + Num(view_.X(at.x)) + "\" cy=\"" +
            Num(view_.Y(at.y)) + "\" r=\"2\" fill=\"" + std::string(colour) + "\"/>\n";
  }

  // Mark code -4 (the program's triangle centroids) is a cross, -6 (a polygon's centroid)
  // a ring with a dot; any other code a small square.
  void Mark(const DrawnMark& mark) {
    const double x = view_.X(mark.at.x);
    const double y = view_.Y(mark.at.y);
    const std::string colour = SvgColour(mark.colour);
    const double s = kMarkSize;
    out_ += "<g class=\"mark\" data-code=\"" + std::to_string(mark.code) + "\" stroke=\"" + colour +
            "\" fill=\"none\" stroke-width=\"1.5\">";
    if (mark.code == -4) {
      out_ += "<line x1=\"" + Num(x - s) + "\" y1=\"" + Num(y - s) + "\" x2=\"" + Num(x + s) +
              "\" y2=\"" + Num(y + s) + "\"/><line x1=\"" + Num(x - s) + "\" y1=\"" + Num(y + s) +
              "\" x2=\"" + Num(x + s) + "\" y2=\"" + Num(y - s) + "\"/>";
    } else if (mark.code == -6) {
      out_ += "<circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"" + Num(s + 1) +
              "\"/><circle cx=\"" + Num(x) + "\" cy=\"" + Num(y) + "\" r=\"1.5\" fill=\"" + colour +
              "\"/>";
    } else {
      out_ += "<rect x=\"" + Num(x - s) + "\" y=\"" + Num(y - s) + "\" width=\"" + Num(2 * s) +
              "\" height=\"" + Num(2 * s) + "\"/>";
    }
    out_ += "</g>\n";
  }

  // A text starts at its point, as the host places it. A white halo keeps it readable where
  // it crosses lines and marks; `nudge` moves labels of the stand-in's own off their point.
  void Text(const DrawnText& text, std::string_view cls, std::string_view colour,
            double nudge = 0.0) {
    const std::string x = Num(view_.X(text.at.x) + nudge);
    const std::string y = Num(view_.Y(text.at.y) - nudge);
    const double pixels = text.height > 0.0 ? std::clamp(text.height * view_.Scale(),
                                                         kSmallestTextPixels, kTextPixels)
                                            : kTextPixels;
    out_ += "<text class=\"" + std::string(cls) + "\" x=\"" + x + "\" y=\"" + y + "\" fill=\"" +
            std::string(colour) + "\" font-size=\"" + Num(pixels) +
            "\" stroke=\"#ffffff\" stroke-width=\"" + Num(pixels * 3.0 / kTextPixels) +
            "\" stroke-linejoin=\"round\" paint-order=\"stroke\"";
    if (text.angleDeg != 0.0) {
      out_ += " transform=\"rotate(" + Num(-text.angleDeg) + " " + x + " " + y + ")\"";
    }
    out_ += ">" + TextRuns(text.text) + "</text>\n";
  }

 private:
  static std::string Stroke(std::string_view colour, int32_t lineType) {
    std::string stroke = " stroke=\"" + std::string(colour) + "\"";
    if (lineType != 1) stroke += " stroke-dasharray=\"6 3\"";
    return stroke;
  }

  // "^u" raises the character after it, as the host writes "mm^u2" for square millimetres.
  static std::string TextRuns(const std::u16string& text) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(u"^u"); at != std::u16string::npos && at + 2 < text.size();
         at = text.find(u"^u", start)) {
      out += XmlText(text.substr(start, at - start));
      out += "<tspan baseline-shift=\"super\" font-size=\"70%\">" +
             XmlText(text.substr(at + 2, 1)) + "</tspan>";
      start = at + 3;
    }
    return out + XmlText(text.substr(start));
  }

  const SvgView& view_;
  std::string out_;
};

void WriteDrawing(const HostDrawing& drawing, SvgBuilder& svg) {
  svg.Out() += "<g id=\"drawing\" fill=\"none\" stroke-width=\"1\">\n";
  for (const DrawnSolid& solid : drawing.solids)
    svg.Solid(solid, "path", "figure-solid", "#e4e4e4");
  for (const DrawnLine& line : drawing.lines) svg.Line(line, "figure", kGrey);
  for (const DrawnArc& arc : drawing.arcs) svg.Arc(arc, "figure", kGrey);
  for (const DrawnPoint& point : drawing.points) svg.Dot(point.at, "figure-point", kGrey);
  for (const DrawnMark& mark : drawing.marks) svg.Dot(mark.at, "figure-point", kGrey);
  for (const DrawnText& text : drawing.texts) svg.Text(text, "figure-text", kGrey);
  svg.Out() += "</g>\n";
}

void WriteIndicatedPoints(const HostDrawing& drawing, SvgBuilder& svg) {
  svg.Out() += "<g id=\"indicated\" fill=\"none\" stroke=\"" + std::string(kGrey) + "\">\n";
  for (const IndicatedPoint& point : drawing.indicatedPoints) {
    DrawnText label{point.at, 0.0, Utf8ToUtf16(std::to_string(point.number)), {}};
    svg.Out() += "<g class=\"indicated\">";
    svg.Dot(point.at, "indicated-point", kGrey);
    svg.Text(label, "indicated-number", kGrey, 4.0);
    svg.Out() += "</g>\n";
  }
  svg.Out() += "</g>\n";
}

void WriteAnswer(const HostDrawing& answer, SvgBuilder& svg) {
  svg.Out() += "<g id=\"answer\" fill=\"none\" stroke-width=\"1.5\">\n";
  for (const DrawnLine& line : answer.lines) svg.Line(line, "line", SvgColour(line.colour));
  for (const DrawnArc& arc : answer.arcs) svg.Arc(arc, "line", SvgColour(arc.colour));
  for (const DrawnPoint& point : answer.points) {
    svg.Dot(point.at, "point", SvgColour(point.colour));
  }
  for (const DrawnMark& mark : answer.marks) svg.Mark(mark);
  for (const DrawnText& text : answer.texts) svg.Text(text, "text", SvgColour(text.colour));
  svg.Out() += "</g>\n";
}

// Roughly how far a 13-pixel text runs to the right of its start: texts are not part of
// the bounds, so the picture gets this much room beside the frame.
double TextRunWidth(const HostDrawing& drawing) {
  double widest = 0.0;
  for (const DrawnText& text : drawing.texts) {
    double width = 0.0;
    for (char16_t c : text.text) width += c < 0x80 ? 7.5 : 13.0;
    widest = std::max(widest, width * std::abs(std::cos(text.angleDeg * std::numbers::pi / 180.0)));
  }
  return std::min(widest, 400.0);
}

void WriteCaptionLine(std::string& out, std::string_view cls, double y, const std::string& text,
                      std::string_view weight) {
  out += "<text class=\"" + std::string(cls) + "\" x=\"" + Num(kMargin) + "\" y=\"" + Num(y) +
         "\" font-size=\"14\" font-weight=\"" + std::string(weight) + "\" fill=\"#000000\">" +
         text + "</text>\n";
}

}  // namespace

std::string WriteHostSvg(const HostDrawing& drawing, const HostDrawing& answer,
                         const std::u16string& title) {
  Bounds bounds;
  AddDrawingBounds(drawing, bounds);
  AddDrawingBounds(answer, bounds);

  // Caption rows on top: the title, then the answer's comments; the legend goes below.
  const double captionHeight = kCaptionLineHeight * (1.0 + answer.comments.size());
  const double frameTop = kMargin + captionHeight + kMargin / 2;
  // Marks and texts stick out of their anchor points: keep some room around the frame.
  const SvgView view(bounds, kFrameWidth, kFrameHeight, kMargin + 10, frameTop + 10);
  const double textRoom = std::max(TextRunWidth(drawing), TextRunWidth(answer));
  const double width = std::max(kMinPictureWidth, view.Width() + 2 * kMargin + 20 + textRoom);
  const double legendTop = frameTop + view.Height() + 20 + kMargin;
  const double height = legendTop + kCaptionLineHeight;

  SvgBuilder svg(view);
  std::string& out = svg.Out();
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) + "\" font-family=\"" +
         std::string(kFont) + "\">\n";
  out += "<title>" + XmlText(title) + "</title>\n";
  out += "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" +
         Num(height) + "\" fill=\"#ffffff\"/>\n";

  out += "<g id=\"caption\">\n";
  WriteCaptionLine(out, "title", kMargin + 14, XmlText(title), "bold");
  for (size_t i = 0; i < answer.comments.size(); ++i) {
    WriteCaptionLine(out, "comment", kMargin + 14 + kCaptionLineHeight * (i + 1),
                     XmlText(answer.comments[i]), "normal");
  }
  out += "</g>\n";

  // Solids lie under everything, so that the selected figures stay visible on top of them.
  out += "<g id=\"solids\">\n";
  for (const DrawnSolid& solid : answer.solids) {
    svg.Solid(solid, "polygon", "solid", SvgColour(solid.colour));
  }
  out += "</g>\n";
  WriteDrawing(drawing, svg);
  WriteIndicatedPoints(drawing, svg);
  WriteAnswer(answer, svg);

  std::string legend = "grey: the drawing handed over; colours: the answer; × mark −4, ◎ mark −6";
  if (drawing.circularSolids + answer.circularSolids > 0) {
    legend += "; circular solids not drawn: " +
              std::to_string(drawing.circularSolids + answer.circularSolids);
  }
  WriteCaptionLine(out, "legend", legendTop + 14, XmlText(Utf8ToUtf16(legend)), "normal");
  out += "</svg>\n";
  return out;
}

}  // namespace qz58
