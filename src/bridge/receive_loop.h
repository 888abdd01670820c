#ifndef RELUMO_BRIDGE_RECEIVE_LOOP_H
#define RELUMO_BRIDGE_RECEIVE_LOOP_H

#include <string>
#include <vector>

#include "bridge/sk_thread_data.h"

// The command names whose payload is a JSON object.
std::vector<std::string> JsonPayloadCommands();
// Reads the client's text and queues each complete unit for the dispatcher, until the
// client closes its end; an unfinished unit is then dropped with a log line.
void ReceiveUntilClosed(SkThreadData* data);

#endif
