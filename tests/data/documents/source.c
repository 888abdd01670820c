/* A small program: counts the arguments it was given. */
#include <stdio.h>

int main(int argc, char **argv) {
  int count = argc - 1;
  printf("%s got %d arguments\n", argv[0], count);
  return 0;
}
