#include "sim/scenario.h"

#include <cstdio>

#include "common/convert.h"
#include "common/file_io.h"
#include "common/random.h"
#include "sim/json_fields.h"

namespace zarvik::sim {
namespace {

constexpr int64_t kI32Max = 0x7FFFFFFF;
constexpr int64_t kU32Max = 0xFFFFFFFFLL;

StandSite SiteOf(const StandOptions& o) {
  StandSite site;
  site.self = o.self;
  site.north = o.north;
  return site;
}

Position WhereValue(const Json& v, const std::string& where, const StandSite& site) {
  if (v.is_string()) {
    const std::string name = v.get<std::string>();
    if (name == "counter") return site.Counter();
    if (name == "depot") return site.Depot();
    if (name == "next_depot") return site.NextDepot();
    if (name == "spot") return site.Spot();
    if (name == "stand") return site.self;
    if (name == "beside_depot") return site.BesideDepot();
    if (name == "beside_stand") return site.BesideStand();
    Fail(where, "'" + name +
                    "' is not counter, depot, next_depot, spot, stand, beside_depot, "
                    "beside_stand or [x, y, z]");
  }
  return PosValue(v, where);
}

StandOptions ReadStand(const JsonObject& o) {
  o.Allow({"name", "level", "position", "side", "main", "main_capacity", "crystal", "backpack_slot",
           "platinum", "loose_platinum", "die_face", "tool_id", "die_before_tool",
           "depot_field_first", "open_windows", "party_hat", "depot_crystal", "look_type",
           "capacity_oz"});
  StandOptions s;
  s.name = o.Text("name", s.name);
  s.level = static_cast<int32_t>(o.Int("level", s.level, 1, 5000));
  s.self = o.Pos("position", s.self);
  const std::string side = o.Text("side", "south");
  if (side != "south" && side != "north") Fail(o.Where("side"), "expected south or north");
  s.north = side == "north";
  const std::string main = o.Text("main", "bag");
  if (main != "bag" && main != "depot_chest") Fail(o.Where("main"), "expected bag or depot_chest");
  s.main = main == "bag" ? MainContainer::kBag : MainContainer::kDepotChest;
  s.main_capacity = static_cast<int32_t>(o.Int("main_capacity", s.main_capacity, 1, 255));
  s.crystal = static_cast<int32_t>(o.Int("crystal", s.crystal, 0, 100000));
  s.backpack_slot = static_cast<int32_t>(o.Int("backpack_slot", s.backpack_slot, 1, 254));
  s.platinum = static_cast<int32_t>(o.Int("platinum", s.platinum, 0, 2000));
  s.loose_platinum = static_cast<int32_t>(o.Int("loose_platinum", s.loose_platinum, 0, 10000));
  s.die_face = static_cast<int32_t>(o.Int("die_face", s.die_face, 0, 6));
  s.tool_id = static_cast<int32_t>(o.Int("tool_id", s.tool_id, 0, 65535));
  s.die_before_tool = o.Bool("die_before_tool", s.die_before_tool);
  s.depot_field_first = o.Bool("depot_field_first", s.depot_field_first);
  s.open_windows = o.Bool("open_windows", s.open_windows);
  s.wear_party_hat = o.Bool("party_hat", s.wear_party_hat);
  s.depot_crystal = static_cast<int32_t>(o.Int("depot_crystal", s.depot_crystal, 0, 100000));
  s.look_type = static_cast<int32_t>(o.Int("look_type", s.look_type, 0, 65535));
  s.capacity_oz = static_cast<int32_t>(o.Int("capacity_oz", s.capacity_oz, 0, 1000000));
  return s;
}

std::vector<std::pair<std::string, std::string>> ReadSettings(const JsonObject& o) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, v] : o.json().items()) {
    std::string value;
    if (v.is_string()) {
      value = v.get<std::string>();
    } else if (v.is_boolean()) {
      value = v.get<bool>() ? "-1" : "0";  // as the settings file writes a check box
    } else if (v.is_number_integer()) {
      value = IntToStr(v.get<int64_t>());
    } else {
      Fail(o.Where(name), "expected a text, true/false or an integer");
    }
    out.emplace_back(name, value);
  }
  return out;
}

void ReadLayout(const JsonObject& o, Layout& layout) {
  std::vector<std::string> lines;
  for (const auto& [key, v] : o.json().items()) {
    bool known = false;
    for (const auto& k : Layout::Keys()) known = known || key == k.name;
    if (!known) Fail(o.Where(key), "not an address key");
    lines.push_back(key + "=" + IntToStr(IntValue(v, o.Where(key), -kI32Max - 1, kU32Max)));
  }
  // Lines from the JSON come first, so they win over the addresses file.
  std::vector<std::string> old = layout.ToLines();
  lines.insert(lines.end(), old.begin(), old.end());
  try {
    layout = Layout::FromLines(lines);
  } catch (const ConvertError& e) {
    Fail(o.Where("value"), e.what());
  }
}

LoginConfig ReadLogin(const JsonObject& o) {
  o.Allow({"account", "password", "characters", "list_delay_ms", "enter_delay_ms"});
  LoginConfig l;
  l.account = o.Text("account", l.account);
  l.password = o.Text("password", l.password);
  l.list_delay_ms = o.Int("list_delay_ms", l.list_delay_ms, 0, kI32Max);
  l.enter_delay_ms = o.Int("enter_delay_ms", l.enter_delay_ms, 0, kI32Max);
  const Json& chars = o.Array("characters");
  for (size_t i = 0; i < chars.size(); ++i) {
    const JsonObject c(chars[i], o.Where("characters[" + IntToStr(static_cast<int64_t>(i)) + "]"));
    c.Allow({"name", "level", "position"});
    l.characters.push_back({c.Text("name", "Character"),
                            static_cast<int32_t>(c.Int("level", 1, 1, 5000)),
                            c.Pos("position", Position{32000, 31000, 7})});
  }
  return l;
}

ClientOptions ReadClient(const JsonObject& o) {
  o.Allow({"window", "process", "module_base", "placement", "class", "rect", "caption_height",
           "browse_field_toggles"});
  ClientOptions c;
  c.window = static_cast<uint32_t>(o.Int("window", c.window, 1, kU32Max));
  c.process = static_cast<uint32_t>(o.Int("process", c.process, 1, kU32Max));
  c.module_base = static_cast<uint32_t>(o.Int("module_base", c.module_base, 0, kU32Max));
  const std::string placement = o.Text("placement", "where_reads_land");
  if (placement != "where_reads_land" && placement != "relocated") {
    Fail(o.Where("placement"), "expected where_reads_land or relocated");
  }
  c.placement =
      placement == "relocated" ? HeapPlacement::kRelocated : HeapPlacement::kWhereReadsLand;
  c.window_class = o.Text("class", c.window_class);
  if (o.Has("rect")) {
    const Json& r = o.json().at("rect");
    if (!r.is_array() || r.size() != 4)
      Fail(o.Where("rect"), "expected [left, top, right, bottom]");
    const auto side = [&](size_t i) {
      return static_cast<int32_t>(IntValue(r[i], o.Where("rect"), -32768, 32767));
    };
    c.rect = {side(0), side(1), side(2), side(3)};
  }
  c.caption_height = static_cast<int32_t>(o.Int("caption_height", c.caption_height, 0, 200));
  c.browse_field_toggles = o.Bool("browse_field_toggles", c.browse_field_toggles);
  return c;
}

// The server's session rules. The daily save comes at 09:55 unless the scenario says "none".
ServerOptions ReadServer(const JsonObject& o) {
  o.Allow({"save_at", "idle_kick_minutes", "login_square_taken_ms", "login_square_taken_s"});
  ServerOptions v;
  const std::string save = o.Text("save_at", "09:55");
  if (save != "none") {
    int32_t h = 0, m = 0;
    char colon = 0;
    if (save.size() != 5 || std::sscanf(save.c_str(), "%2d%c%2d", &h, &colon, &m) != 3 ||
        colon != ':' || h > 23 || m > 59 || h < 0 || m < 0) {
      Fail(o.Where("save_at"), "expected HH:MM or \"none\"");
    }
    v.save_at_minute = h * 60 + m;
  }
  v.idle_kick_minutes =
      static_cast<int32_t>(o.Int("idle_kick_minutes", v.idle_kick_minutes, 0, 100000));
  v.login_square_taken_ms = o.Time("login_square_taken", 0);
  return v;
}

std::vector<TimeSpan> ReadSpans(const JsonObject& o, const char* key) {
  std::vector<TimeSpan> spans;
  const Json& list = o.Array(key);
  for (size_t i = 0; i < list.size(); ++i) {
    const JsonObject s(list[i],
                       o.Where(std::string(key) + "[" + IntToStr(static_cast<int64_t>(i)) + "]"));
    s.Allow({"from_ms", "from_s", "to_ms", "to_s"});
    spans.push_back({s.Time("from", 0), s.Time("to", 0)});
    if (spans.back().to_ms < spans.back().from_ms) Fail(s.Where("to"), "ends before it starts");
  }
  return spans;
}

Faults ReadFaults(const JsonObject& o) {
  o.Allow({"latency_ms", "latency_jitter_ms", "lag_spikes", "network_holds",
           "downlink_latency_ms", "downlink_jitter_ms", "downlink_lag_spikes",
           "refuse_move_probability", "refuse_next_moves",
           "refuse_use_probability", "refuse_next_uses", "exit_at_ms", "exit_at_s", "kick_at_ms",
           "kick_at_s", "read_failure_probability", "read_failures"});
  Faults f;
  f.latency_ms = o.Int("latency_ms", 0, 0, kI32Max);
  f.latency_jitter_ms = o.Int("latency_jitter_ms", 0, 0, kI32Max);
  f.lag_spikes = ReadSpans(o, "lag_spikes");
  f.network_holds = ReadSpans(o, "network_holds");
  f.downlink_latency_ms = o.Int("downlink_latency_ms", 0, 0, kI32Max);
  f.downlink_jitter_ms = o.Int("downlink_jitter_ms", 0, 0, kI32Max);
  f.downlink_lag_spikes = ReadSpans(o, "downlink_lag_spikes");
  f.refuse_move_probability = o.Real("refuse_move_probability", 0, 0, 1);
  f.refuse_next_moves = static_cast<int32_t>(o.Int("refuse_next_moves", 0, 0, kI32Max));
  f.refuse_use_probability = o.Real("refuse_use_probability", 0, 0, 1);
  f.refuse_next_uses = static_cast<int32_t>(o.Int("refuse_next_uses", 0, 0, kI32Max));
  if (o.Has("exit_at_ms") || o.Has("exit_at_s")) f.exit_at_ms = o.Time("exit_at", 0);
  for (const char* key : {"kick_at_ms", "kick_at_s"}) {
    const Json& kicks = o.Array(key);
    const double scale = std::string(key) == "kick_at_s" ? 1000.0 : 1.0;
    for (const Json& k : kicks) {
      if (!k.is_number() || k.get<double>() < 0) Fail(o.Where(key), "expected times");
      f.kick_at_ms.push_back(static_cast<int64_t>(k.get<double>() * scale));
    }
  }
  f.read_failure_probability = o.Real("read_failure_probability", 0, 0, 1);
  f.read_failures = ReadSpans(o, "read_failures");
  return f;
}

std::vector<Scenario::SettingChange> ReadSettingChanges(const JsonObject& top) {
  std::vector<Scenario::SettingChange> changes;
  const Json& list = top.Array("setting_changes");
  for (size_t i = 0; i < list.size(); ++i) {
    const JsonObject c(list[i], top.Where("setting_changes[" + IntToStr(static_cast<int64_t>(i)) + "]"));
    c.Allow({"at_ms", "at_s", "settings"});
    changes.push_back({c.Time("at", 0), ReadSettings(c.Object("settings"))});
  }
  return changes;
}

}  // namespace

// Players and streams live in scenario_players.cpp.
void ReadPlayers(const JsonObject& top, const StandSite& site, uint32_t seed, Scenario& s);
Position WherePosition(const Json& v, const std::string& where, const StandSite& site) {
  return WhereValue(v, where, site);
}

std::vector<std::string> Scenario::SettingsLines() const {
  std::vector<std::string> lines;
  for (const auto& [name, value] : settings) lines.push_back(name + "=" + value);
  return lines;
}

Scenario ParseScenario(std::string_view text, const std::string& base_dir) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    throw ScenarioError(std::string("scenario is not valid JSON: ") + e.what());
  }
  const JsonObject top(root, "$");
  top.Allow({"name", "seed", "duration_ms", "duration_s", "duration_minutes", "stand", "settings",
             "addresses_file", "layout", "client", "login", "faults", "players", "bettors", "junk",
             "npc_lines", "rough_players", "server", "quiet", "setting_changes"});
  Scenario s;
  s.name = top.Text("name", "");
  s.seed = static_cast<uint32_t>(top.Int("seed", 1, 0, kU32Max));
  s.duration_ms = top.Time("duration", 0);
  if (top.Has("duration_minutes"))
    s.duration_ms = top.Int("duration_minutes", 0, 0, 10000000) * 60000;
  s.stand = ReadStand(top.Object("stand"));
  s.settings = ReadSettings(top.Object("settings"));
  s.addresses_file = top.Text("addresses_file", "");
  if (!s.addresses_file.empty()) {
    const std::string path =
        s.addresses_file.front() == '/' ? s.addresses_file : base_dir + "/" + s.addresses_file;
    try {
      s.layout = Layout::FromText(ReadFileBytes(path));
    } catch (const Error& e) {
      Fail(top.Where("addresses_file"), e.what());
    }
  }
  ReadLayout(top.Object("layout"), s.layout);
  s.client = ReadClient(top.Object("client"));
  s.client.login = ReadLogin(top.Object("login"));
  s.client.server = ReadServer(top.Object("server"));
  s.faults = ReadFaults(top.Object("faults"));
  s.quiet = ReadSpans(top, "quiet");
  ReadPlayers(top, SiteOf(s.stand), s.seed, s);
  s.setting_changes = ReadSettingChanges(top);
  return s;
}

Scenario LoadScenario(const std::string& path) {
  std::string text;
  try {
    text = ReadFileBytes(path);
  } catch (const FileError& e) {
    throw ScenarioError(e.what());
  }
  const size_t slash = path.find_last_of('/');
  return ParseScenario(text, slash == std::string::npos ? "." : path.substr(0, slash));
}

void ApplyScenario(const Scenario& scenario, SimClient& client) {
  // A scenario's times count from now, whatever the clock's origin.
  const int64_t t0 = client.Now();
  BuildStand(client.world(), scenario.stand);
  // The client has been in the game a while when the stand starts: it knows the stand already,
  // whatever the latency from now on.
  client.CatchUp();
  Faults faults = scenario.faults;
  for (auto* spans : {&faults.lag_spikes, &faults.network_holds, &faults.downlink_lag_spikes,
                      &faults.read_failures}) {
    for (TimeSpan& span : *spans) span = {span.from_ms + t0, span.to_ms + t0};
  }
  for (int64_t& kick : faults.kick_at_ms) kick += t0;
  if (faults.exit_at_ms) *faults.exit_at_ms += t0;
  client.faults() = faults;
  for (PlayerScript p : scenario.players) {
    p.arrive_ms += t0;
    client.AddPlayer(std::move(p));
  }
  for (NpcLine line : scenario.npc_lines) {
    line.at_ms += t0;
    client.AddNpcLine(std::move(line));
  }
}

std::unique_ptr<SimClient> MakeClient(const Scenario& scenario, platform::Clock& clock) {
  auto client = std::make_unique<SimClient>(clock, scenario.seed, scenario.layout, scenario.client);
  ApplyScenario(scenario, *client);
  return client;
}

}  // namespace zarvik::sim
