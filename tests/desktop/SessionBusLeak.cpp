// This test program opens SDL's video itself to read the clipboard back, and SDL's session-bus
// connection keeps a buffer libdbus never frees: the leak checker is told of it, as it is for the
// game's own runs (lsan.supp). Nothing of ours is involved.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
