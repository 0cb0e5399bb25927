// The dialogue as the documents quote it: every text of the program's own
// record (app/dialogue_texts.h) stands in README, in each manual page and
// in each Windows text as the program writes it, once the document's own
// escaping is undone (Markdown's in README, roff's in the pages, whose lines
// are those of their sources; the Windows texts are read as the build
// renders them, Windows-1252 bytes and CR LF, against the program's bytes),
// and no passage of a document is a near miss of one: a copy left behind by
// a change of the text ("Andouille!" where the program writes "Andouille?")
// is named by its document and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogue_texts.h"
#include "platform/windows_1252.h"
#include "tests/package/rendered_manual.h"

namespace {

// A document as its reader reads it: its lines, each as read, joined by one
// blank, with the line that each byte comes from.
struct Reading {
  std::string text;
  std::vector<int> lineOf;
};

void AddLine(Reading* reading, const std::string& line, int number) {
  if (line.empty()) return;
  if (!reading->text.empty()) {
    reading->text += ' ';
    reading->lineOf.push_back(number);
  }
  reading->text += line;
  reading->lineOf.insert(reading->lineOf.end(), line.size(), number);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string WithoutBlanksAround(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// What stands in for a character the reading does not know: it matches no
// text, so that a quotation holding one is a near miss, never a match.
const std::string Unread = "\xEF\xBF\xBD";

// ---- Markdown -------------------------------------------------------------

// Outside code, a backslash before a punctuation mark writes the mark; the
// backticks of a code span are no part of what it shows.
std::string MarkdownLine(const std::string& line) {
  std::string read;
  bool code = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '`') {
      code = !code;
    } else if (!code && c == '\\' && i + 1 < line.size() && std::ispunct(static_cast<unsigned char>(line[i + 1]))) {
      read += line[++i];
    } else {
      read += c;
    }
  }
  return read;
}

Reading ReadMarkdown(const std::string& source) {
  Reading reading;
  bool fenced = false;
  int number = 0;
  for (const std::string& line : SplitLines(source)) {
    ++number;
    const std::string trimmed = WithoutBlanksAround(line);
    if (trimmed.rfind("```", 0) == 0) {
      fenced = !fenced;
      continue;
    }
    AddLine(&reading, fenced ? trimmed : MarkdownLine(trimmed), number);
  }
  return reading;
}

// ---- roff -----------------------------------------------------------------

std::string Glyph(const std::string& name) {
  static const std::map<std::string, std::string> glyphs = {
      {"lq", "“"}, {"rq", "”"}, {"oq", "‘"}, {"cq", "’"}, {"dq", "\""}, {"aq", "'"}, {"Fo", "«"}, {"Fc", "»"},
      {"'e", "é"}, {"`e", "è"}, {"^e", "ê"}, {"`a", "à"}, {"^a", "â"}, {"^o", "ô"}, {",c", "ç"}, {"'E", "É"},
      {"bu", "•"}, {"en", "–"}, {"em", "—"}, {"eq", "="}, {"hy", "‐"}, {"mi", "−"}};
  const auto found = glyphs.find(name);
  return found == glyphs.end() ? Unread : found->second;
}

// The end of the name that an escape such as \f, \* or \n takes at `at`:
// one character, two after "(", or up to "]" after "[".
size_t NameEnd(const std::string& line, size_t at) {
  if (at >= line.size()) return at;
  if (line[at] == '(') return std::min(at + 3, line.size());
  if (line[at] == '[') {
    const size_t close = line.find(']', at);
    return close == std::string::npos ? line.size() : close + 1;
  }
  return at + 1;
}

// A line of text, its escapes read as the formatter shows them.
std::string RoffText(const std::string& line) {
  std::string read;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      read += line[i];
      continue;
    }
    if (++i == line.size()) break;
    const char e = line[i];
    switch (e) {
      case '"': return read;  // a comment, to the end of the line
      case 'e':
      case '\\': read += '\\'; break;
      case '-': read += '-'; break;
      case ' ':
      case '~':
      case '0': read += ' '; break;
      case '&':
      case '%':
      case '|':
      case '^':
      case ':':
      case '/':
      case ',':
      case 'c': break;
      case '(':
        read += Glyph(line.substr(i + 1, 2));
        i = std::min(i + 2, line.size());
        break;
      case '[': {
        const size_t end = NameEnd(line, i);
        read += Glyph(line.substr(i + 1, end - i - 2));
        i = end - 1;
        break;
      }
      case 'f': i = NameEnd(line, i + 1) - 1; break;  // a font: nothing shown
      case '*':
      case 'n':
        read += Unread;
        i = NameEnd(line, i + 1) - 1;
        break;
      default: read += Unread;
    }
  }
  return read;
}

// A request's arguments: separated by blanks, an escaped blank kept, one in
// double quotes as one ("" a quote within it).
std::vector<std::string> RequestArguments(const std::string& rest) {
  std::vector<std::string> arguments;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
    if (i == rest.size()) break;
    std::string argument;
    const bool quoted = rest[i] == '"';
    if (quoted) ++i;
    while (i < rest.size()) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        argument += rest.substr(i, 2);
        i += 2;
      } else if (quoted && rest[i] == '"') {
        if (i + 1 < rest.size() && rest[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          ++i;
          break;
        }
      } else if (!quoted && (rest[i] == ' ' || rest[i] == '\t')) {
        break;
      } else {
        argument += rest[i++];
      }
    }
    arguments.push_back(argument);
  }
  return arguments;
}

// The line up to its comment, if it has one.
std::string WithoutComment(const std::string& line) {
  for (size_t i = 0; i + 1 < line.size(); ++i)
    if (line[i] == '\\' && line[++i] == '"') return line.substr(0, i - 1);
  return line;
}

// What a request line shows: the words of the font macros, of a heading
// and of an indented paragraph's tag; nothing for any other request.
std::string RoffRequest(const std::string& full) {
  const std::string line = WithoutComment(full);
  const size_t nameEnd = line.find_first_of(" \t", 1);
  const std::string name = line.substr(1, nameEnd == std::string::npos ? std::string::npos : nameEnd - 1);
  const std::vector<std::string> arguments =
      RequestArguments(nameEnd == std::string::npos ? "" : line.substr(nameEnd));
  static const std::vector<std::string> spaced = {"B", "I", "SM", "SB", "SH", "SS"};
  static const std::vector<std::string> alternating = {"BR", "RB", "BI", "IB", "IR", "RI"};
  std::string read;
  if (std::find(spaced.begin(), spaced.end(), name) != spaced.end()) {
    for (const std::string& argument : arguments) read += (read.empty() ? "" : " ") + RoffText(argument);
  } else if (std::find(alternating.begin(), alternating.end(), name) != alternating.end()) {
    for (const std::string& argument : arguments) read += RoffText(argument);
  } else if (name == "IP" && !arguments.empty()) {
    read = RoffText(arguments[0]);
  }
  return read;
}

// Every line of the page is read, those of either system's conditionals
// alike; macro definitions and ignored blocks show nothing.
Reading ReadRoff(const std::string& source) {
  Reading reading;
  bool defining = false;
  int number = 0;
  for (const std::string& line : SplitLines(source)) {
    ++number;
    if (defining) {
      defining = line.rfind("..", 0) != 0;
      continue;
    }
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) {
      AddLine(&reading, RoffText(line), number);
      continue;
    }
    if (line.rfind(".de", 0) == 0 || line.rfind(".ig", 0) == 0) {
      defining = true;
      continue;
    }
    AddLine(&reading, RoffRequest(line), number);
  }
  return reading;
}

// ---- Windows texts --------------------------------------------------------

Reading ReadWindowsText(const std::string& bytes) {
  Reading reading;
  int number = 0;
  for (const std::string& line : SplitLines(bytes)) AddLine(&reading, WithoutBlanksAround(line), ++number);
  return reading;
}

// ---- The check ------------------------------------------------------------

struct QuotedText {
  std::string name;
  std::string bytes;  // in the document's own encoding
};

// The least number of edits between `a` and `b`.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The edits a passage may differ by and still be taken for a quotation of
// a text: one in eight of its bytes, and at least one.
size_t NearMissEdits(const std::string& text) { return std::max<size_t>(1, text.size() / 8); }

// What is wrong with the document's quotations of `quoted`: a passage
// within NearMissEdits of the text and not the text, at its line, or the
// text quoted nowhere (line 0).
struct Problem {
  int line;
  std::string passage;
};

std::vector<Problem> QuotationProblems(const Reading& reading, const std::string& quoted) {
  // The exact quotations are blanked out first: a near miss is then a
  // passage beside them, not one overlapping them.
  std::string rest = reading.text;
  size_t exact = 0;
  for (size_t at = rest.find(quoted); at != std::string::npos; at = rest.find(quoted, at + quoted.size())) {
    std::fill_n(rest.begin() + static_cast<std::ptrdiff_t>(at), quoted.size(), '\0');
    ++exact;
  }
  std::vector<Problem> problems;
  if (exact == 0) problems.push_back({0, ""});

  // For each end in the document, the fewest edits that make some passage
  // ending there into the text; a run of ends within the allowance is one
  // near miss, taken where it needs fewest edits.
  const size_t allowed = NearMissEdits(quoted);
  const size_t m = quoted.size();
  std::vector<size_t> column(m + 1), fewestAt(rest.size() + 1, allowed + 1);
  for (size_t i = 0; i <= m; ++i) column[i] = i;
  for (size_t j = 1; j <= rest.size(); ++j) {
    size_t diagonal = column[0];
    for (size_t i = 1; i <= m; ++i) {
      const size_t above = column[i];
      column[i] = std::min({column[i] + 1, column[i - 1] + 1, diagonal + (quoted[i - 1] == rest[j - 1] ? 0 : 1)});
      diagonal = above;
    }
    fewestAt[j] = column[m];
  }
  for (size_t j = 1; j <= rest.size(); ++j) {
    if (fewestAt[j] > allowed) continue;
    size_t last = j;
    while (last + 1 <= rest.size() && fewestAt[last + 1] <= allowed) ++last;
    const size_t fewest = *std::min_element(fewestAt.begin() + static_cast<std::ptrdiff_t>(j),
                                            fewestAt.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    // The passage: of those that need that few edits, the one nearest the
    // text's length.
    size_t bestStart = 0, bestEnd = 0, gap = SIZE_MAX;
    for (size_t end = j; end <= last; ++end) {
      if (fewestAt[end] != fewest) continue;
      for (size_t start = end > m + allowed ? end - m - allowed : 0; start + 1 <= end; ++start) {
        const size_t length = end - start, off = length > m ? length - m : m - length;
        if (off > allowed || off >= gap) continue;
        if (EditDistance(quoted, reading.text.substr(start, length)) == fewest) gap = off, bestStart = start, bestEnd = end;
      }
    }
    problems.push_back({reading.lineOf[bestStart], reading.text.substr(bestStart, bestEnd - bestStart)});
    j = last;
  }
  return problems;
}

// Every problem of every text, one line each, naming the document.
std::string QuotationReport(const std::string& document, const Reading& reading,
                            const std::vector<QuotedText>& texts) {
  std::string report;
  for (const QuotedText& text : texts) {
    for (const Problem& problem : QuotationProblems(reading, text.bytes)) {
      if (problem.line == 0)
        report += document + ": the program's " + text.name + " \"" + text.bytes + "\" is quoted nowhere\n";
      else
        report += document + ":" + std::to_string(problem.line) + ": \"" + problem.passage +
                  "\" where the program writes " + text.name + " \"" + text.bytes + "\"\n";
    }
  }
  return report;
}

// The record's texts, without the blanks that join them to the site or
// the bet's number: as the program's bytes, or shown in UTF-8.
std::vector<QuotedText> DialogueTexts(bool utf8) {
  const struct {
    const char* name;
    const Text& text;
  } record[] = {
      {"DisclaimerTail", DisclaimerTail}, {"DecimalPointNote", DecimalPointNote},
      {"CountPrompt", CountPrompt},       {"StakePromptHead", StakePromptHead},
      {"StakePromptTail", StakePromptTail}, {"OddsPrompt", OddsPrompt},
      {"RejectionText", RejectionText},   {"ResultIntro", ResultIntro},
      {"FarewellTail", FarewellTail},
  };
  std::vector<QuotedText> texts;
  for (const auto& entry : record) {
    std::string bytes;
    for (int32_t i = 0; i < entry.text.length; ++i) {
      uint8_t shown[Utf8BytesPerByte];
      const int32_t length = utf8 ? Windows1252ToUtf8(entry.text.bytes[i], shown) : 1;
      if (!utf8) shown[0] = entry.text.bytes[i];
      bytes.append(reinterpret_cast<const char*>(shown), static_cast<size_t>(length));
    }
    texts.push_back({entry.name, WithoutBlanksAround(bytes)});
  }
  return texts;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The pages as this build configures them, with the source each comes
// from and the name of its Windows text in the zip.
struct Page {
  std::string configured, source, windowsText;
};

std::vector<Page> ConfiguredPages() {
  std::vector<Page> pages;
  std::stringstream list(STAKECALC_MANUALS);
  for (std::string page; std::getline(list, page, '|');) {
    const bool french = page.find("/fr/") != std::string::npos;
    pages.push_back({page, french ? "doc/stakecalc.fr.1.in" : "doc/stakecalc.1.in",
                     french ? "stakecalc-fr.txt" : "stakecalc.txt"});
  }
  return pages;
}

TEST(DocumentQuotes, TheReadmeQuotesTheDialogueAsTheProgramWritesIt) {
  const std::string readme = FileText(std::string(STAKECALC_SOURCE_DIR) + "/README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(QuotationReport("README.md", ReadMarkdown(readme), DialogueTexts(true)), "");
}

TEST(DocumentQuotes, TheManualPagesQuoteTheDialogueAsTheProgramWritesIt) {
  const std::vector<Page> pages = ConfiguredPages();
  ASSERT_EQ(pages.size(), 2u);
  for (const Page& page : pages) {
    const std::string source = FileText(page.configured);
    ASSERT_FALSE(source.empty()) << page.configured;
    EXPECT_EQ(QuotationReport(page.source, ReadRoff(source), DialogueTexts(true)), "");
  }
}

TEST(DocumentQuotes, TheWindowsGuidesQuoteTheDialogueAsTheProgramWritesIt) {
  for (const Page& page : ConfiguredPages()) {
    const std::string bytes = WindowsTextBytes(page.configured);
    ASSERT_FALSE(bytes.empty()) << page.configured;
    EXPECT_EQ(QuotationReport(page.windowsText + " (from " + page.source + ")", ReadWindowsText(bytes),
                              DialogueTexts(false)),
              "");
  }
}

// The reading and the check against planted documents, with texts of
// their own: a quotation through each escaping and across lines is taken,
// a near miss is named at its line, beside an exact quotation too, and a
// text quoted nowhere is named without one.
TEST(DocumentQuotes, PlantedDocumentsAreReadAsTheyQuote) {
  const std::vector<QuotedText> texts = {
      {"Rebuke", "Andouille!"},
      {"Question", "Quelle est la cote de votre prochain pari?"},
      {"Note", "tapez \".\" (le point) \\o/"},
      {"Accents", "d\xC3\xA9" "cline toute responsabilit\xC3\xA9 quant \xC3\xA0 une"},
      {"Missing", "vous souhaite bonne chance!"},
  };
  const std::string planted = std::string(STAKECALC_SOURCE_DIR) + "/tests/package/planted/";
  EXPECT_EQ(QuotationReport("quotes.1", ReadRoff(FileText(planted + "quotes.1")), texts),
            "quotes.1:13: \"Andouille?\" where the program writes Rebuke \"Andouille!\"\n"
            "quotes.1:25: \"Quelle est la cote de notre prochain pari?\" where the program writes Question "
            "\"Quelle est la cote de votre prochain pari?\"\n"
            "quotes.1: the program's Missing \"vous souhaite bonne chance!\" is quoted nowhere\n");
  EXPECT_EQ(QuotationReport("quotes.md", ReadMarkdown(FileText(planted + "quotes.md")), texts),
            "quotes.md:9: \"Andouille?\" where the program writes Rebuke \"Andouille!\"\n"
            "quotes.md:15: \"d\xC3\xA9" "cline toute responsabilite quant \xC3\xA0 une\" where the program "
            "writes Accents \"d\xC3\xA9" "cline toute responsabilit\xC3\xA9 quant \xC3\xA0 une\"\n"
            "quotes.md: the program's Missing \"vous souhaite bonne chance!\" is quoted nowhere\n");
  // The Windows text of the planted page: its letters as Windows-1252
  // bytes, its quotations across lines of its own.
  std::vector<QuotedText> bytes = texts;
  bytes[3].bytes = "d\xE9" "cline toute responsabilit\xE9 quant \xE0 une";
  const std::string report = QuotationReport("quotes.txt", ReadWindowsText(WindowsTextBytes(planted + "quotes.1")), bytes);
  EXPECT_NE(report.find("quotes.txt: the program's Missing"), std::string::npos) << report;
  EXPECT_NE(report.find(": \"Andouille?\" where the program writes Rebuke"), std::string::npos) << report;
  EXPECT_NE(report.find(": \"Quelle est la cote de notre prochain pari?\" where"), std::string::npos) << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 3) << report;
}

}  // namespace
