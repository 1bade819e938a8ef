// A library for the loader's tests.
extern "C" __attribute__((visibility("default"))) int Twice(int value) { return 2 * value; }
