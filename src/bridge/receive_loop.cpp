/*
 * Runs the receiving side of the client connection: it reads the socket in chunks of up to 4096
 * bytes, passes them through a MessageFramer and queues each complete unit. Preview and recovery
 * commands are framed by their JSON payloads.
 */
#include "bridge/receive_loop.h"

#include <cerrno>
#include <cstdio>

#include <sys/socket.h>

#include "bridge/command_names.h"
#include "bridge/message_framer.h"

std::vector<std::string> JsonPayloadCommands() {
  return {CommandName(kPreviewSelectedFile), CommandName(kRecoverySelectedFile)};
}

void ReceiveUntilClosed(SkThreadData* data) {
  MessageFramer framer;
  InitMessageFramer(&framer, JsonPayloadCommands());
  char buffer[4097];
  // recv reads at most 4096 bytes, so this last byte keeps its NUL.
  buffer[4096] = '\0';
  std::vector<std::string> units;
  for (;;) {
    ssize_t got = recv(data->socket, buffer, 4096, 0);
    // EINTR is retried; 0 (the client closed its end) or any other error ends the loop.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // units is reused across reads and cleared first, so only this read's units are queued.
    units.clear();
    FramerAppend(&framer, buffer, static_cast<size_t>(got), &units);
    for (const std::string& unit : units) QueueReceived(data, unit);
  }
  size_t dropped = FramerDropPending(&framer);
  if (dropped > 0) fprintf(stderr, "unfinished message of %zu bytes dropped\n", dropped);
}
