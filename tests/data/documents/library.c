/* A small library with one exported function. */
__declspec(dllexport) int relumo_add(int a, int b) { return a + b; }
