#ifndef RELUMO_BRIDGE_AUTHORIZATION_H
#define RELUMO_BRIDGE_AUTHORIZATION_H

#include <cstddef>

#include <sys/socket.h>

enum { kExternalFormLength = 32 };

// How the right "<label>.read" is decided for a connected peer.
struct AuthorizationSettings {
  int has_token;
  unsigned char token[kExternalFormLength];
  const char* group;      // granted to members where polkit is absent
  const char* pkcheck;    // the polkit checker's path
};

// The kernel's credentials of the connected peer; false when unavailable.
bool GetPeerCredentials(int socket, struct ucred* peer);
// Compares in time independent of where the bytes differ.
bool TokensEqual(const unsigned char* a, const unsigned char* b, size_t length);
// Reads the 32-byte token from a descriptor and closes it; false when short.
bool ReadToken(int fd, unsigned char* token);
// With a token: the external form must equal it. Without: root, else polkit when
// installed, else membership of the settings' group.
bool ClientHasReadRight(const AuthorizationSettings* settings, const struct ucred* peer,
                        const unsigned char* external_form);

#endif
