/*
 * Counts SIGINT and SIGTERM deliveries in a sig_atomic_t counter that running steps poll. On the
 * third signal it restores the default action and raises the signal again, ending the program.
 */
#include "cli/interrupts.h"

#include <csignal>

static volatile sig_atomic_t g_interrupts = 0;

static void on_interrupt(int signal_number) {
  g_interrupts = g_interrupts + 1;
  if (g_interrupts < 3) return;
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void InstallInterruptHandler() {
  struct sigaction action = {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int InterruptCount() { return g_interrupts; }
