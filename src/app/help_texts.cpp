#include "app/help_texts.h"

namespace zarvik::app {

const std::vector<std::string>& HelpLines() {
  static const std::vector<std::string> lines = {
      "Some info:",
      "1- Your container (Bag on screen). Open it first. Here put cc",
      "2- Backpack for plantium coins. Fill it with pc",
      "It must be BROWN BACKPACK (same as on screen)",
      "3- Browse field with dice. Dice must on slot 3 (On screen is on slot 2)",
      "4- Browse field beetween depots - A Counter",
      "",
      "",
      "Informacje na temat otwartych kontenerów:",
      "1- Twój bp, otwórz jako pierwszy. Tu maj? byc cc",
      "2- Plecak z platynkami. Wypelnij go najlepiej do polowy ",  // the blank is part of it
      "To musi byc BROWN BACKPACK (taki jak na screenie)",
      "3- Browse Field z kostka. Kostka ma byc na 3 slocie (Na screenie jest na drugim)",
      "4- Browse Field pomiedzy dwoma depotami",
  };
  return lines;
}

const std::string& InfoText() {
  static const std::string text =
      "Commands for Zarvik:\r\n"
      "%player% - Player nickname\r\n"
      "%min% - Result Min Bid\r\n"
      "%max% - Result Max Bid\r\n"
      "%payout% - Result payout\r\n"
      "%win% - Result amount of money won by a player";
  return text;
}

}  // namespace zarvik::app
