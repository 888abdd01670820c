#ifndef RELUMO_BRIDGE_HELPER_SOCKET_H
#define RELUMO_BRIDGE_HELPER_SOCKET_H

// The listening socket the service manager hands over; -1 when there is none.
int ListenToLaunchdSockets();
// Binds and listens at `path` (mode 0600, owned by the starting user); -1 on failure.
// A stale socket left at `path` is replaced, any other file is not.
int BindHelperSocket(const char* path);
// Accepts the one client; -1 on failure.
int AcceptOneConnection(int listener);

#endif
