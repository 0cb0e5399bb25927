// The dialogue's output as a user sees it, written out independently of the
// program's own text tables: a test that builds its expectation from these
// catches a wrong byte in the program.
#pragma once

#include <string>

namespace transcript {

inline std::string Line(const std::string& text) { return text + "\r\n"; }

inline const std::string Site = STAKECALC_TEST_PUBLISHER_SITE;

// What a terminal in a UTF-8 locale is given: the dialogue's two letters
// beyond ASCII, "é" and "à", each as its two UTF-8 bytes.
inline std::string AsUtf8(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\xE9') out += "\xC3\xA9";
    else if (c == '\xE0') out += "\xC3\xA0";
    else out += c;
  }
  return out;
}

inline std::string Introduction() {
  return Line(Site +
              " d\xE9" "cline toute responsabilit\xE9 quant \xE0 une mauvaise utilisation de son "
              "programme et de sa m\xE9thode de paris, ainsi quaux \xE9ventuelles erreurs de "
              "calcul de ce programme") +
         Line("Attention, dans tout le programme, pour utiliser la virgule, tapez \".\" (le point)") +
         Line("") + Line("Combien avez-vous perdu de paris?");
}

inline std::string StakePrompt(long n) { return Line("entrez la " + std::to_string(n) + "eme mise perdue"); }

inline std::string StakePrompts(long count) {
  std::string all;
  for (long n = 1; n <= count; ++n) all += StakePrompt(n);
  return all;
}

inline std::string OddsPrompt() {
  return Line("Quelle est la cote de votre prochain pari? Attention la cote doit etre strictement "
              "superieure a 1!");
}

inline std::string Rejection() { return Line("Andouille!"); }

inline std::string ResultIntro() {
  return Line("Voici la mise minimale qui vous permettra en cas de victoire, de rembourser ce que "
              "vous avez perdu. Si vous pariez plus, vous gagnerez de l argent!");
}

inline std::string Farewell() { return Line(Site + " vous souhaite bonne chance!"); }

inline std::string Result(const std::string& stake) { return ResultIntro() + Line(stake) + Farewell(); }

// A whole run that reaches its end: count, stakes, odds, result.
inline std::string Whole(long stakes, const std::string& result, bool rejected = false) {
  return Introduction() + StakePrompts(stakes) + OddsPrompt() + (rejected ? Rejection() : "") +
         Result(result);
}

}  // namespace transcript
