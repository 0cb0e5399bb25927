// The dialogue's fixed texts, byte for byte.  They are Windows-1252: the
// disclaimer's four "é" are byte 0xE9 and its "à" byte 0xE0, written to the
// output handle as they are, with no code page and no conversion.
#pragma once

#include <cstddef>

#include "console/text.h"
#include "publisher_site.h"

template <size_t N>
constexpr Text TextLiteral(const char (&bytes)[N]) {
  static_assert(N - 1 <= TextCapacity, "a text holds at most 255 bytes");
  Text text{};
  text.length = static_cast<uint8_t>(N - 1);
  for (size_t i = 0; i + 1 < N; ++i) text.bytes[i] = static_cast<uint8_t>(bytes[i]);
  return text;
}

// The publisher's web address, chosen at build time.
inline constexpr Text PublisherSite = TextLiteral(STAKECALC_PUBLISHER_SITE_LITERAL);

inline constexpr Text DisclaimerTail = TextLiteral(
    " d\xE9" "cline toute responsabilit\xE9 quant \xE0 une mauvaise utilisation de son "
    "programme et de sa m\xE9thode de paris, ainsi quaux \xE9ventuelles erreurs de "
    "calcul de ce programme");

inline constexpr Text DecimalPointNote = TextLiteral(
    "Attention, dans tout le programme, pour utiliser la virgule, tapez "
    "\".\""
    " (le point)");

inline constexpr Text CountPrompt = TextLiteral("Combien avez-vous perdu de paris?");
inline constexpr Text StakePromptHead = TextLiteral("entrez la ");
inline constexpr Text StakePromptTail = TextLiteral("eme mise perdue");
inline constexpr Text OddsPrompt = TextLiteral(
    "Quelle est la cote de votre prochain pari? "
    "Attention la cote doit etre strictement superieure a 1!");
inline constexpr Text RejectionText = TextLiteral("Andouille!");
inline constexpr Text ResultIntro = TextLiteral(
    "Voici la mise minimale qui vous permettra en cas de victoire, de rembourser ce que "
    "vous avez perdu. Si vous pariez plus, vous gagnerez de l argent!");
inline constexpr Text FarewellTail = TextLiteral(" vous souhaite bonne chance!");

// The texts' lengths, as the dialogue has them.  A new wording changes its
// length here, and the quotations of the text in README.md,
// doc/stakecalc.1.in and doc/stakecalc.fr.1.in: the documents' test
// (ctest -R DocumentQuotes) names each line that still quotes the old one.
#define STAKECALC_TEXT_LENGTH(text, bytes)                                                     \
  static_assert(text.length == bytes, #text " is no longer " #bytes " bytes: write its new " \
                "length here, and quote the new text in the documents (ctest -R DocumentQuotes)")
STAKECALC_TEXT_LENGTH(DisclaimerTail, 164);
STAKECALC_TEXT_LENGTH(DecimalPointNote, 81);
STAKECALC_TEXT_LENGTH(CountPrompt, 33);
STAKECALC_TEXT_LENGTH(StakePromptHead, 10);
STAKECALC_TEXT_LENGTH(StakePromptTail, 15);
STAKECALC_TEXT_LENGTH(OddsPrompt, 98);
STAKECALC_TEXT_LENGTH(RejectionText, 10);
STAKECALC_TEXT_LENGTH(ResultIntro, 147);
STAKECALC_TEXT_LENGTH(FarewellTail, 28);
#undef STAKECALC_TEXT_LENGTH
