#pragma once
// The binary interface of safe2.dll, shared by our loader and our own build of the library so
// that the two cannot drift apart.
//
// Both functions use the stdcall convention (WINAPI: arguments pushed right to left, the callee
// pops them), the convention of the Windows API and of the client tools this library serves. The
// exports carry the plain names below, without stdcall decoration; the loader also accepts the
// decorated names ("_SendPacketToServerEx@24") that some linkers emit.
//
// Outgoing buffer contract (how SendPacketToServerEx hands the message to the client):
// - the message bytes, as built (opcode first, no framing), are written at stream + 8; the
//   8 bytes before them are the client's own header room (length and checksum), which the
//   client's send routine fills itself;
// - the message length in bytes is written as a 32-bit little-endian value at len_addr;
// - the client's send routine is run inside the client process as a thread started at
//   send_routine (no argument); the call returns when that thread has finished.
#include <cstdint>

#include "platform/win32/windows_api.h"

namespace zarvik::platform::win32::safe2 {

inline constexpr char kLibraryName[] = "safe2.dll";
inline constexpr char kGetProcessImageBase[] = "GetProcessImageBase";
inline constexpr char kSendPacketToServerEx[] = "SendPacketToServerEx";
inline constexpr char kGetProcessImageBaseDecorated[] = "_GetProcessImageBase@4";
inline constexpr char kSendPacketToServerExDecorated[] = "_SendPacketToServerEx@24";

// Where the message starts inside the client's outgoing buffer.
inline constexpr uint32_t kStreamHeaderBytes = 8;
// A client-to-server message carries a 16-bit length; nothing longer can be sent.
inline constexpr uint32_t kMaxMessageBytes = 0xFFFF - kStreamHeaderBytes;
// How long the library waits for the client's send routine before giving up.
inline constexpr DWORD kSendTimeoutMs = 10000;

using GetProcessImageBaseFn = uint32_t(WINAPI*)(HANDLE process);
using SendPacketToServerExFn = uint32_t(WINAPI*)(HANDLE process, const uint8_t* bytes,
                                                 uint32_t length, uint32_t stream,
                                                 uint32_t len_addr, uint32_t send_routine);

}  // namespace zarvik::platform::win32::safe2
