// How the pages read: in French no colon, semicolon, exclamation or question
// mark, and no closing guillemet begins a line, no opening one ends a line,
// and words are split by French rules, not English ones (car-actères,
// méth-ode, ig-noré), whatever the width and the reader's locale (Linux form
// as man shows it, and the Windows text); the Windows texts, as the build renders them for the zip, read as
// Windows documents: a title underlined at the top, no manual-page header or
// footer, no NAME or SYNOPSIS, lines ragged right without the gaps of
// justified text.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/package/rendered_manual.h"

namespace {

std::vector<std::string> PageList() {
  std::vector<std::string> pages;
  std::stringstream list(STAKECALC_MANUALS);
  for (std::string page; std::getline(list, page, '|');) pages.push_back(page);
  return pages;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The Windows text of a page as the build makes it (Latin-1 bytes, CR LF),
// read back as UTF-8.
std::string WindowsText(const std::string& page) {
  std::string text;
  for (unsigned char c : WindowsTextBytes(page)) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

std::string Trimmed(const std::string& line) {
  size_t first = line.find_first_not_of(' ');
  size_t last = line.find_last_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void ExpectFrenchLineBreaks(const std::string& text) {
  for (const std::string& line : Lines(text)) {
    const std::string t = Trimmed(line);
    if (t.empty()) continue;
    for (const char* sign : {":", ";", "!", "?", "»"}) EXPECT_FALSE(StartsWith(t, sign)) << line;
    EXPECT_FALSE(EndsWith(t, "«")) << line;
  }
}

const std::string& FrenchPage() {
  static const std::string page = [] {
    for (const std::string& p : PageList())
      if (p.find("/fr/") != std::string::npos) return p;
    return std::string();
  }();
  return page;
}

// The splits English rules make in the page's words and French ones do not.
void ExpectNoEnglishSplits(const std::string& text) {
  for (const std::string& line : Lines(text))
    for (const char* english : {"car‐", "méth‐", "ig‐"}) EXPECT_FALSE(EndsWith(Trimmed(line), english)) << line;
}

TEST(ManualText, FrenchLinesBreakAsFrenchDoesAtAnyWidth) {
  ASSERT_FALSE(FrenchPage().empty());
  for (int width = 50; width <= 100; ++width) {
    SCOPED_TRACE("width " + std::to_string(width));
    const std::string text = CommandOutput("LC_ALL=C.UTF-8 " + std::string(STAKECALC_GROFF) +
                                           " -man -k -Tutf8 -P-cbou -rLL=" + std::to_string(width) + "n " +
                                           FrenchPage());
    ExpectFrenchLineBreaks(text);
    ExpectNoEnglishSplits(text);
  }
  ExpectFrenchLineBreaks(WindowsText(FrenchPage()));
}

TEST(ManualText, WindowsTextsReadAsWindowsDocuments) {
  const std::regex title(R"(stakecalc [0-9.]+ - (User's Guide|Guide de l'utilisateur))");
  for (const std::string& page : PageList()) {
    SCOPED_TRACE(page);
    const std::vector<std::string> lines = Lines(WindowsText(page));
    ASSERT_GT(lines.size(), 3u);
    EXPECT_TRUE(std::regex_match(lines[0], title)) << lines[0];
    EXPECT_EQ(lines[1], std::string(lines[0].size(), '='));
    EXPECT_EQ(Trimmed(lines[2]), "");
    EXPECT_EQ(lines[3], "DESCRIPTION");
    for (const std::string& line : lines) {
      EXPECT_EQ(line.find("STAKECALC(1)"), std::string::npos) << line;
      EXPECT_NE(Trimmed(line), "SYNOPSIS");
      // A gap inside a line: only after a sentence's end, or before the
      // text of an entry, at its column.
      const size_t first = line.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      for (size_t at = line.find("  ", first); at != std::string::npos; at = line.find("  ", at + 1)) {
        const size_t next = line.find_first_not_of(' ', at);
        const bool sentence = at > 0 && std::string(".?!:)").find(line[at - 1]) != std::string::npos &&
                              next == at + 2;
        const bool column = next == 16;
        EXPECT_TRUE(sentence || column) << line;
        at = next;
      }
    }
  }
}

}  // namespace
