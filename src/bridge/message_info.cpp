/*
 * Creates and frees the heap records of the helper's message queue; each record holds its own
 * copies of the command and message strings.
 */
#include "bridge/message_info.h"

#include <cstdlib>
#include <cstring>

static char* copy_or_null(const char* s) { return s != nullptr ? strdup(s) : nullptr; }

MessageInfo* NewMessageInfo(const char* command, const char* message, SkThreadData* data,
                            int type) {
  MessageInfo* info = static_cast<MessageInfo*>(calloc(1, sizeof(MessageInfo)));
  if (info == nullptr) return nullptr;
  info->command = copy_or_null(command);
  info->message = copy_or_null(message);
  info->thread_data = data;
  info->type = type;
  // A null input stays null, but a non-null input whose strdup returned null means memory ran out,
  // and the partly built record is freed.
  if ((command == nullptr || info->command != nullptr) &&
      (message == nullptr || info->message != nullptr))
    return info;
  FreeMessageInfo(info);
  return nullptr;
}

// Accepts null; otherwise it frees both strings and then the record itself.
void FreeMessageInfo(MessageInfo* info) {
  if (info == nullptr) return;
  free(info->command);
  free(info->message);
  free(info);
}
