// The program's defaults when it is built with the address sanitizer (the CI and test build; a
// plain build never calls this). The web engine's library frees some of its objects through a
// base class without a virtual destructor of the right size, which the sanitizer would stop the
// program for although that code is not ours and not instrumented.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
