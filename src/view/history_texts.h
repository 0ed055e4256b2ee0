#pragma once
// The "History" page's fixed texts and the names its parts are found by.
#include <string_view>

namespace zarvik::view {

inline constexpr std::string_view kHistoryPage = "History";
inline constexpr std::string_view kHistoryObject = "TabSheet8";
// How many of the newest rounds the short table shows.
inline constexpr int kRecentRounds = 10;

// The views of the page, in tab order.
inline constexpr std::string_view kRecentView = "Last rounds";
inline constexpr std::string_view kSessionView = "Session";
inline constexpr std::string_view kStatisticsView = "Statistics";
inline constexpr std::string_view kMoneyView = "Money";

inline constexpr std::string_view kTakenCaption = "Money taken:";
inline constexpr std::string_view kPaidCaption = "Money paid:";
inline constexpr std::string_view kNetCaption = "Net (taken - paid):";
inline constexpr std::string_view kRoundsCaption = "Rounds:";
inline constexpr std::string_view kSaveCsvCaption = "Save CSV...";
inline constexpr std::string_view kMoneyUnit = " PC";
inline constexpr const char* kCsvFilter = "*.csv";

// Object names (Qt) and control names (Win32).
inline constexpr std::string_view kHistoryViews = "HistoryViews";
inline constexpr std::string_view kHistoryTaken = "HistoryTaken";
inline constexpr std::string_view kHistoryPaid = "HistoryPaid";
inline constexpr std::string_view kHistoryNet = "HistoryNet";
inline constexpr std::string_view kHistoryMismatch = "HistoryMismatch";
inline constexpr std::string_view kHistorySaveCsv = "HistorySaveCsv";
inline constexpr std::string_view kHistoryRecent = "HistoryRecent";
inline constexpr std::string_view kHistorySession = "HistorySession";
inline constexpr std::string_view kHistorySessionLine = "HistorySessionLine";
inline constexpr std::string_view kHistoryRounds = "HistoryRounds";
inline constexpr std::string_view kHistoryGames = "HistoryGames";
inline constexpr std::string_view kHistoryChartName = "MoneyChart";

}  // namespace zarvik::view
