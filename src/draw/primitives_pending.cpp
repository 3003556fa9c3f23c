// Fallbacks of routines that other parts of the library provide later.  Each
// is a weak symbol that the real definition replaces at link time.
#define KELVOR_PENDING __attribute__((weak))

// Registering a shielded region needs the shielded-region table; until it is
// in the build, no region is registered.
extern "C" KELVOR_PENDING void shlrct(int, int, int, int, double) {}
