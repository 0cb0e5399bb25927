// A manual page as the bettor reads it, rendered by groff for one system
// (the register "windows" at 0 or 1), each paragraph on one long line, and
// its sections picked out by their headings; and its Windows text as the
// build renders it.  Test code only.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// What a shell command writes, standard error included.
inline std::string CommandOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

inline std::string RenderManual(const std::string& page, bool windows) {
  return CommandOutput(std::string(STAKECALC_GROFF) + " -man -k -Tutf8 -P-cbou -rHY=0 -rLL=2000n -rwindows=" +
                       (windows ? "1 " : "0 ") + page);
}

// The Windows text of a page as the build renders it for the zip
// (Windows-1252 bytes, CR LF line ends), through the build's own script.
inline std::string WindowsTextBytes(const std::string& page) {
  const std::string output = std::string(::testing::TempDir()) + "/manual_text_" + std::to_string(getpid()) + ".txt";
  CommandOutput(std::string(STAKECALC_CMAKE) + " -DGROFF=" + STAKECALC_GROFF + " -DINPUT=" + page +
                " -DOUTPUT=" + output + " -P " + STAKECALC_RENDER_MANUAL_TEXT);
  std::ifstream in(output, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  in.close();
  std::remove(output.c_str());
  return bytes.str();
}

// The lines of the section whose heading matches: from it to the next one.
inline std::string ManualSection(const std::string& text, const std::regex& heading) {
  std::istringstream lines(text);
  std::string line, section;
  bool inside = false;
  while (std::getline(lines, line)) {
    bool isHeading = !line.empty() && line[0] != ' ';
    if (isHeading) inside = std::regex_match(line, heading);
    else if (inside) section += line + "\n";
  }
  return section;
}

// The section's paragraphs, each with its lines joined and its indentation
// dropped: a tagged entry reads as its tag, then its text.
inline std::vector<std::string> ManualParagraphs(const std::string& section) {
  std::vector<std::string> paragraphs;
  std::istringstream lines(section);
  std::string line, paragraph;
  auto end = [&] {
    if (!paragraph.empty()) paragraphs.push_back(paragraph);
    paragraph.clear();
  };
  while (std::getline(lines, line)) {
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
      end();
      continue;
    }
    if (!paragraph.empty()) paragraph += "  ";
    paragraph += line.substr(first);
  }
  end();
  return paragraphs;
}

inline const std::regex& StatusHeading() {
  static const std::regex heading(R"(^(EXIT STATUS|ÉTAT DE SORTIE)$)");
  return heading;
}
