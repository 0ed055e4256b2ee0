// stb_truetype's implementation, compiled once, on its own (its code is not held to our warnings).
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb/stb_truetype.h"
