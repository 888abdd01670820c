#ifndef RELUMO_BRIDGE_MESSAGE_INFO_H
#define RELUMO_BRIDGE_MESSAGE_INFO_H

struct SkThreadData;

enum MessageType {
  kMessageToSend = 0,
  kMessageReceived = 1,
  // Sent like kMessageToSend; its sending marks the running scan as over.
  kMessageScanFinished = 2,
};

// One queued record of the helper's single queue.
struct MessageInfo {
  char* command;   // received: the unit's text; to send: the command it answers
  char* message;   // to send: the full text for the socket; null when received
  SkThreadData* thread_data;
  int type;
};

// Null when memory is exhausted.
MessageInfo* NewMessageInfo(const char* command, const char* message, SkThreadData* data,
                            int type);
void FreeMessageInfo(MessageInfo* info);

#endif
