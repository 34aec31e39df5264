// A program that does nothing; it exists for its icon (see make_probe_icon.py).
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }
