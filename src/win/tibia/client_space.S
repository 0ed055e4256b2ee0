/* The client's data space: an uninitialised, writable and executable section (flags "bwx").
   It takes no room in the file; the linker script puts it first, at kClientSpaceBegin, and its
   size is kClientSpaceEnd - kClientSpaceBegin (client_space.h). */
  .section .client,"bwx"
  .globl _zarvik_client_space
_zarvik_client_space:
  .space 0x04000000 - 0x00401000
