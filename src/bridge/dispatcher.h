#ifndef RELUMO_BRIDGE_DISPATCHER_H
#define RELUMO_BRIDGE_DISPATCHER_H

#include <string_view>

#include "bridge/sk_thread_data.h"

// The dispatcher thread's body: serves the queue forever.
void* DoTask(SkThreadData* data);
// Sends a record's text or carries out its units; frees the record.
void ProcessMessage(SkThreadData* data, MessageInfo* info);
// Carries out one unit now, or keeps it until the running scan has ended when it
// would touch that scan's records (or follows such a unit).
void HandleUnit(SkThreadData* data, std::string_view unit);

#endif
