#ifndef RELUMO_BRIDGE_CLIENT_HANDSHAKE_H
#define RELUMO_BRIDGE_CLIENT_HANDSHAKE_H

#include <sys/socket.h>

#include "bridge/authorization.h"

// Reads the handshake of a connected client and checks it: the external form must
// carry the right, and the user, group and process ids must be the kernel's peer
// credentials. Returns true with `client` filled, or false after a log line.
bool AcceptClientHandshake(int socket, const AuthorizationSettings* settings,
                           struct ucred* client);

#endif
