// The answer the test program gives in modes 71 (UTF-8 with signature) and 72 (code page
// 932): solids, lines of two line types, marks of four codes, a text in a free size and a
// comment. Written here in UTF-8, as qz58-host is to print it.
#pragma once

#include <array>
#include <string_view>

namespace qz58::test {

constexpr std::string_view kAnswerFontLine = "cn\"$ＭＳ ゴシック";
constexpr std::string_view kAnswerCommentLine = "h#最低３点以上指定して下さい。";

constexpr std::array<std::string_view, 21> kTestAnswer = {
    "lc10 16744448",
    "sl 0 0 100 0 100 100",
    "sl 0 0 100 100 0 100",
    "sl 200 0 300 0 250 80",
    "lc3",
    "lt1",
    "0 0 100 0",
    "100 0 100 100",
    "lt2",
    "0 0 100 100",
    "pn5",
    "pt 66.6667 33.3333 1 0 -4",
    "pt 33.3333 66.6667 1 0 -4",
    "pn2",
    "pt 50 50 1 0 -6",
    "pt 250 26.6667 1 0 3",
    kAnswerFontLine,
    "cn0 2.5 2.5 0 4",
    "cc0",
    "ch 50 50 1 0 \"10,000.0000mm^u2",
    kAnswerCommentLine,
};

}  // namespace qz58::test
