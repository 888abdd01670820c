/*
 * Holds the single usage text, written to standard output for help and to standard error after a
 * usage error. It is where users learn the option syntax and the exit codes, so it must change
 * when the parser or the exit statuses do.
 */
#include "cli/usage_text.h"

void PrintUsage(FILE* out) {
  fputs(
      "Usage:\n"
      "  relumo scan SOURCE [--type all|photo|media|document[,...]] [--out DIR] [--json]\n"
      "  relumo devices\n"
      "\n"
      "scan     finds lost and deleted files on SOURCE (an image file or a device) by their\n"
      "         signatures and prints how many were found per type folder. --type chooses\n"
      "         the kinds of files (default all). --out copies every found file to\n"
      "         DIR/<type folder>/<file name>; DIR must not lie on SOURCE. --json prints\n"
      "         one JSON report instead of the summary. Nothing is written to SOURCE.\n"
      "devices  lists the disks and partitions that can be scanned.\n"
      "\n"
      "Exit status: 0 done, 1 failed, 2 wrong usage or an output folder on SOURCE.\n",
      out);
}
