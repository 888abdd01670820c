#ifndef RELUMO_CDR_KV_CASE_H
#define RELUMO_CDR_KV_CASE_H

// Map a NUL-terminated string in place, character by character; a null pointer
// or an empty string is left alone.
void ToLU(char* s, int (*map)(int));
void KVToUpper(char* s);
void KVToLower(char* s);

#endif
