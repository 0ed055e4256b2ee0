#pragma once
// Strict reading of a scenario's JSON objects: every key must be known, every value of the
// right type, and each error names where in the file it is.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/world.h"

namespace zarvik::sim {

using Json = nlohmann::ordered_json;

class JsonObject {
 public:
  JsonObject(const Json& json, std::string where);
  // Throws ScenarioError for a key not in the list.
  void Allow(std::initializer_list<const char*> keys) const;
  bool Has(const char* key) const { return json_.contains(key); }

  int64_t Int(const char* key, int64_t fallback, int64_t low, int64_t high) const;
  double Real(const char* key, double fallback, double low, double high) const;
  bool Bool(const char* key, bool fallback) const;
  std::string Text(const char* key, const std::string& fallback) const;
  Position Pos(const char* key, Position fallback) const;
  // A time given as `<base>_ms` or `<base>_s` (seconds may have a fraction); fallback when
  // neither is there.
  int64_t Time(const std::string& base, int64_t fallback) const;
  JsonObject Object(const char* key) const;
  const Json& Array(const char* key) const;
  // A list of texts, or of whole numbers in [low, high]; fallback when absent or empty.
  std::vector<std::string> Texts(const char* key, std::vector<std::string> fallback) const;
  std::vector<int64_t> Ints(const char* key, std::vector<int64_t> fallback, int64_t low,
                            int64_t high) const;
  const Json& json() const { return json_; }
  std::string Where(const std::string& key) const { return where_ + "." + key; }

 private:
  const Json& json_;
  std::string where_;
};

[[noreturn]] void Fail(const std::string& where, const std::string& what);
int64_t IntValue(const Json& value, const std::string& where, int64_t low, int64_t high);
Position PosValue(const Json& value, const std::string& where);

}  // namespace zarvik::sim
