#include "sim/json_fields.h"

#include <algorithm>
#include <cstring>

#include "common/convert.h"
#include "sim/scenario.h"

namespace zarvik::sim {

void Fail(const std::string& where, const std::string& what) {
  throw ScenarioError("scenario " + where + ": " + what);
}

JsonObject::JsonObject(const Json& json, std::string where)
    : json_(json), where_(std::move(where)) {
  if (!json_.is_object()) Fail(where_, "expected an object");
}

void JsonObject::Allow(std::initializer_list<const char*> keys) const {
  for (const auto& item : json_.items()) {
    const std::string& key = item.key();
    const bool known =
        std::any_of(keys.begin(), keys.end(), [&key](const char* k) { return key == k; });
    if (!known) Fail(Where(key), "unknown key");
  }
}

int64_t IntValue(const Json& v, const std::string& where, int64_t low, int64_t high) {
  int64_t n = 0;
  if (v.is_number_integer()) {
    n = v.get<int64_t>();
  } else if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(high)) Fail(where, "number out of range");
    n = static_cast<int64_t>(u);
  } else if (v.is_string()) {
    // "$9AB298" or "-12", the way addresses and settings write numbers.
    const auto parsed = TryStrToInt(v.get<std::string>());
    if (!parsed) Fail(where, "'" + v.get<std::string>() + "' is not an integer");
    n = *parsed;
  } else {
    Fail(where, "expected an integer");
  }
  if (n < low || n > high) {
    Fail(where, IntToStr(n) + " is outside " + IntToStr(low) + " to " + IntToStr(high));
  }
  return n;
}

Position PosValue(const Json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 3) Fail(where, "expected a position [x, y, z]");
  return {static_cast<int32_t>(IntValue(v[0], where, 0, 65535)),
          static_cast<int32_t>(IntValue(v[1], where, 0, 65535)),
          static_cast<int32_t>(IntValue(v[2], where, 0, 15))};
}

int64_t JsonObject::Int(const char* key, int64_t fallback, int64_t low, int64_t high) const {
  return Has(key) ? IntValue(json_.at(key), Where(key), low, high) : fallback;
}

double JsonObject::Real(const char* key, double fallback, double low, double high) const {
  if (!Has(key)) return fallback;
  const Json& v = json_.at(key);
  if (!v.is_number()) Fail(Where(key), "expected a number");
  const double d = v.get<double>();
  if (!(d >= low && d <= high)) Fail(Where(key), "number out of range");
  return d;
}

bool JsonObject::Bool(const char* key, bool fallback) const {
  if (!Has(key)) return fallback;
  if (!json_.at(key).is_boolean()) Fail(Where(key), "expected true or false");
  return json_.at(key).get<bool>();
}

std::string JsonObject::Text(const char* key, const std::string& fallback) const {
  if (!Has(key)) return fallback;
  if (!json_.at(key).is_string()) Fail(Where(key), "expected a text");
  return json_.at(key).get<std::string>();
}

Position JsonObject::Pos(const char* key, Position fallback) const {
  return Has(key) ? PosValue(json_.at(key), Where(key)) : fallback;
}

int64_t JsonObject::Time(const std::string& base, int64_t fallback) const {
  constexpr double kMaxMs = 1e12;  // about 31 years of virtual time
  const std::string ms = base + "_ms";
  const std::string s = base + "_s";
  if (Has(ms.c_str())) return Int(ms.c_str(), 0, 0, static_cast<int64_t>(kMaxMs));
  if (Has(s.c_str())) return static_cast<int64_t>(Real(s.c_str(), 0, 0, kMaxMs / 1000) * 1000);
  return fallback;
}

JsonObject JsonObject::Object(const char* key) const {
  static const Json kEmpty = Json::object();
  return Has(key) ? JsonObject(json_.at(key), Where(key)) : JsonObject(kEmpty, Where(key));
}

const Json& JsonObject::Array(const char* key) const {
  static const Json kEmpty = Json::array();
  if (!Has(key)) return kEmpty;
  if (!json_.at(key).is_array()) Fail(Where(key), "expected a list");
  return json_.at(key);
}

std::vector<std::string> JsonObject::Texts(const char* key,
                                           std::vector<std::string> fallback) const {
  const Json& list = Array(key);
  if (list.empty()) return fallback;
  std::vector<std::string> out;
  for (const Json& v : list) {
    if (!v.is_string()) Fail(Where(key), "expected texts");
    out.push_back(v.get<std::string>());
  }
  return out;
}

std::vector<int64_t> JsonObject::Ints(const char* key, std::vector<int64_t> fallback,
                                      int64_t low, int64_t high) const {
  const Json& list = Array(key);
  if (list.empty()) return fallback;
  std::vector<int64_t> out;
  for (const Json& v : list) out.push_back(IntValue(v, Where(key), low, high));
  return out;
}

}  // namespace zarvik::sim
