// Leak checks are paused while a GL window exists (Mesa keeps blocks it never
// frees), and the final check at exit can crash inside the sanitizer itself
// while Mesa's rendering threads are still alive: the desktop tests skip it.
// The headless tests keep every leak check.

extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
