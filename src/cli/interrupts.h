#ifndef RELUMO_CLI_INTERRUPTS_H
#define RELUMO_CLI_INTERRUPTS_H

// Ctrl-C asks the running step to stop and keeps what was found: the first press
// during a scan ends the scan (the files found are still copied out), a press during
// the copy ends the copy; the third press ends the program at once.
void InstallInterruptHandler();
int InterruptCount();

#endif
