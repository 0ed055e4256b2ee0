#include "sim/layout.h"

#include "common/convert.h"
#include "common/text.h"

namespace zarvik::sim {

const std::vector<Layout::Key>& Layout::Keys() {
  static const std::vector<Key> keys = {
      {"backpack_ptr", &Layout::backpack_ptr},
      {"bp_items", &Layout::bp_items},
      {"bp_offset1", &Layout::bp_offset1},
      {"bp_offset2", &Layout::bp_offset2},
      {"bp_offset3", &Layout::bp_offset3},
      {"bp_offset4", &Layout::bp_offset4},
      {"datpointer", &Layout::datpointer},
      {"lastmsg", &Layout::lastmsg},
      {"SENDOUTGOINGPACKET", &Layout::SENDOUTGOINGPACKET},
      {"bl_offset", &Layout::bl_offset},
      {"OUTGOINGDATASTREAM", &Layout::OUTGOINGDATASTREAM},
      {"OUTGOINGDATALEN", &Layout::OUTGOINGDATALEN},
      {"BATTLELIST_START", &Layout::BATTLELIST_START},
      {"selfX", &Layout::selfX},
      {"selfY", &Layout::selfY},
      {"selfZ", &Layout::selfZ},
      {"selfXor", &Layout::selfXor},
      {"xselfID", &Layout::xselfID},
      {"selfName", &Layout::selfName},
      {"ContainerStart", &Layout::ContainerStart},
      {"ContainerStep", &Layout::ContainerStep},
      {"StepSlot", &Layout::StepSlot},
      {"MaxContainers", &Layout::MaxContainers},
      {"DistanceIsOpen", &Layout::DistanceIsOpen},
      {"DistanceId", &Layout::DistanceId},
      {"DistanceName", &Layout::DistanceName},
      {"DistanceVolume", &Layout::DistanceVolume},
      {"DistanceAmount", &Layout::DistanceAmount},
      {"DistanceItemId", &Layout::DistanceItemId},
      {"DistanceItemCount", &Layout::DistanceItemCount},
      {"slotstep", &Layout::slotstep},
  };
  return keys;
}

Layout Layout::FromLines(const std::vector<std::string>& lines) {
  Layout layout;
  std::vector<bool> seen(Keys().size(), false);
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = LowerAscii(line.substr(0, eq));
    for (size_t i = 0; i < Keys().size(); ++i) {
      if (seen[i] || LowerAscii(Keys()[i].name) != key) continue;
      seen[i] = true;
      layout.*(Keys()[i].member) = StrToInt(Trim(line.substr(eq + 1)));
    }
  }
  return layout;
}

Layout Layout::FromText(std::string_view text) { return FromLines(SplitLines(text)); }

std::vector<std::string> Layout::ToLines() const {
  std::vector<std::string> lines;
  for (const Key& key : Keys()) {
    const int32_t value = this->*(key.member);
    // Small offsets read better in decimal, addresses in hex.
    if (value >= 0 && value < 0x10000) {
      lines.push_back(std::string(key.name) + "=" + IntToStr(value));
    } else {
      lines.push_back(std::string(key.name) + "=$" + Hex8(static_cast<uint32_t>(value)));
    }
  }
  return lines;
}

}  // namespace zarvik::sim
