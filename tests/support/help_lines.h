#pragma once
// The help window's fourteen lines as the user must read them, written out here on their own
// (not taken from the program), so that a test compares the program with them.
#include <string>
#include <vector>

namespace zarvik::test {

inline const std::vector<std::string>& ExpectedHelpLines() {
  static const std::vector<std::string> lines = {
      "Some info:",
      "1- Your container (Bag on screen). Open it first. Here put cc",
      "2- Backpack for plantium coins. Fill it with pc",
      "It must be BROWN BACKPACK (same as on screen)",
      "3- Browse field with dice. Dice must on slot 3 (On screen is on slot 2)",
      "4- Browse field beetween depots - A Counter",
      "",
      "",
      "Informacje na temat otwartych kontener\xC3\xB3w:",
      // The question mark is a plain one; the letters around it are UTF-8.
      "1- Tw\xC3\xB3j bp, otw\xC3\xB3rz jako pierwszy. Tu maj? byc cc",
      "2- Plecak z platynkami. Wypelnij go najlepiej do polowy ",
      "To musi byc BROWN BACKPACK (taki jak na screenie)",
      "3- Browse Field z kostka. Kostka ma byc na 3 slocie (Na screenie jest na drugim)",
      "4- Browse Field pomiedzy dwoma depotami",
  };
  return lines;
}

}  // namespace zarvik::test
