#ifndef RELUMO_BRIDGE_HELPER_INSTALL_H
#define RELUMO_BRIDGE_HELPER_INSTALL_H

// RelumoHelper --install: copies the running helper to its installed path, writes the
// two systemd units and the polkit action, reloads systemd and enables the socket.
// Each failure is logged; returns the exit status (0 when everything succeeded).
int InstallHelper();

#endif
