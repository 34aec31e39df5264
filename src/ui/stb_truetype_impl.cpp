// The TrueType reader that comes with the UI library, compiled once more with
// external linkage: the font chooser asks it which characters a font file
// has. The library's own copy is static inside it, so the two do not clash.
#define STB_TRUETYPE_IMPLEMENTATION
#include "imstb_truetype.h"
