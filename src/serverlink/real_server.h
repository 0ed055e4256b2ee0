#pragma once
// The link to an operator's own server, from what the command line gives: "HOST:PORT" of its
// login server and the server's items.otb (the item layouts on the wire come from it).
#include <memory>
#include <string>

#include "sim/server_link.h"

namespace zarvik::serverlink {

// nullptr, with `error` saying why, when the address or the file will not do.
std::unique_ptr<sim::ServerLink> RealServerLink(const std::string& host_port,
                                                const std::string& items_otb, std::string& error);

}  // namespace zarvik::serverlink
