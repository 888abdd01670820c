/*
 * Checks a new client before anything is served. It reads the kernel's peer credentials, then a
 * 32-byte authorization form, then three 32-bit ids that must repeat those credentials, and it
 * stops at the first short read or mismatch.
 */
#include "bridge/client_handshake.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

static size_t receive_exactly(int socket, void* buffer, size_t length) {
  size_t got = 0;
  while (got < length) {
    ssize_t n = recv(socket, static_cast<char*>(buffer) + got, length - got, MSG_WAITALL);
    if (n < 0 && errno == EINTR) continue;
    // End of stream or an error ends the loop; the caller compares the count with the length it
    // asked for.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

bool AcceptClientHandshake(int socket, const AuthorizationSettings* settings,
                           struct ucred* client) {
  struct ucred peer;
  if (!GetPeerCredentials(socket, &peer)) {
    fprintf(stderr, "cannot read the client's credentials: %s\n", strerror(errno));
    return false;
  }
  unsigned char external_form[kExternalFormLength];
  if (receive_exactly(socket, external_form, sizeof(external_form)) != sizeof(external_form)) {
    fprintf(stderr, "short authorization from the client\n");
    return false;
  }
  // The right is checked before the ids are read, so nothing more is read from a refused client.
  if (!ClientHasReadRight(settings, &peer, external_form)) {
    fprintf(stderr, "authorization refused for uid %u pid %d\n", peer.uid, peer.pid);
    return false;
  }
  int32_t ids[3];
  if (receive_exactly(socket, ids, sizeof(ids)) != sizeof(ids)) {
    fprintf(stderr, "short handshake from the client\n");
    return false;
  }
  // The ids are native-endian int32 values: for uid 1000, gid 100 and pid 4321, the client sends
  // 1000, 100, 4321 in that order.
  if (static_cast<uint32_t>(ids[0]) != peer.uid || static_cast<uint32_t>(ids[1]) != peer.gid ||
      ids[2] != peer.pid) {
    fprintf(stderr, "handshake ids %d:%d pid %d differ from the connection's %u:%u pid %d\n",
            ids[0], ids[1], ids[2], peer.uid, peer.gid, peer.pid);
    return false;
  }
  *client = peer;
  return true;
}
