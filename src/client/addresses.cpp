#include "client/addresses.h"

#include "common/convert.h"
#include "common/errors.h"
#include "common/file_io.h"
#include "common/text.h"

namespace zarvik::client {

const std::vector<AddressKey>& AddressKeys() {
  // The copy order matters: a conversion error stops the copy, and every later key keeps its
  // built-in default.
  static const std::vector<AddressKey> keys = {
      {"backpack_ptr", &Addresses::backpack_ptr},
      {"bp_items", &Addresses::bp_items},
      {"bp_offset1", &Addresses::bp_offset1},
      {"bp_offset2", &Addresses::bp_offset2},
      {"bp_offset3", &Addresses::bp_offset3},
      {"bp_offset4", &Addresses::bp_offset4},
      {"datpointer", &Addresses::datpointer},
      {"lastmsg", &Addresses::lastmsg},
      {"SENDOUTGOINGPACKET", &Addresses::SENDOUTGOINGPACKET},
      {"bl_offset", &Addresses::bl_offset},
      {"OUTGOINGDATASTREAM", &Addresses::OUTGOINGDATASTREAM},
      {"OUTGOINGDATALEN", &Addresses::OUTGOINGDATALEN},
      {"BATTLELIST_START", &Addresses::BATTLELIST_START},
      {"selfX", &Addresses::selfX},
      {"selfY", &Addresses::selfY},
      {"selfZ", &Addresses::selfZ},
      {"selfXor", &Addresses::selfXor},
      {"xselfID", &Addresses::xselfID},
      {"selfName", &Addresses::selfName},
      {"ContainerStart", &Addresses::ContainerStart},
      {"ContainerStep", &Addresses::ContainerStep},
      {"StepSlot", &Addresses::StepSlot},
      {"MaxContainers", &Addresses::MaxContainers},
      {"DistanceIsOpen", &Addresses::DistanceIsOpen},
      {"DistanceId", &Addresses::DistanceId},
      {"DistanceName", &Addresses::DistanceName},
      {"DistanceVolume", &Addresses::DistanceVolume},
      {"DistanceAmount", &Addresses::DistanceAmount},
      {"DistanceItemId", &Addresses::DistanceItemId},
      {"DistanceItemCount", &Addresses::DistanceItemCount},
      {"slotstep", &Addresses::slotstep},
  };
  return keys;
}

void Tadr::Load(platform::Ui& ui, const std::string& path) {
  lines_.clear();
  if (!FileExists(path)) {
    ui.ShowMessage("FATAL: Addresses.txt not found!");
    return;
  }
  try {
    lines_ = SplitLines(ReadFileBytes(path));
  } catch (const FileError& e) {
    // A file that exists but cannot be read is as good as a missing one: start on the defaults
    // and say why.
    ui.ShowMessage(e.what());
  }
}

std::string Tadr::RawValue(const std::string& key) const {
  const std::string wanted = LowerAscii(key);
  for (const std::string& line : lines_) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;  // no "=": the line has no key at all
    if (LowerAscii(std::string_view(line).substr(0, eq)) == wanted) return line.substr(eq + 1);
  }
  return "";
}

int32_t Tadr::AddressValue(const std::string& key) const { return StrToInt(Trim(RawValue(key))); }

void CopyAddresses(const Tadr& table, Addresses& out, platform::Ui& ui) {
  for (const AddressKey& entry : AddressKeys()) {
    try {
      out.*entry.member = table.AddressValue(entry.key);
    } catch (const ConvertError& e) {
      ui.ShowMessage(e.what());
      return;
    }
  }
}

}  // namespace zarvik::client
