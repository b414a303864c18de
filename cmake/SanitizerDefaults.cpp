// Built into every executable of a sanitizer build. The leak checker reads these suppressions
// even when a test starts a program with an environment of its own (without LSAN_OPTIONS).
//
// The libraries named here keep caches for the life of the process and never free them, or
// (glibc's locale loader, through argz) drop a name list when a locale is not installed;
// those blocks are theirs, not the program's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libQt6Core.so\n"
         "leak:libQt6Gui.so\n"
         "leak:libQt6Widgets.so\n"
         "leak:libQt6XcbQpa.so\n"
         "leak:libdbus-1.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:__argz_add_sep\n";
}
