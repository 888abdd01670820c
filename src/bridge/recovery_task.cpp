/*
 * Handles preview and recovery commands: it parses the file object, copies the file from the
 * partition of the last scan and queues a reply carrying the output path.
 */
#include "bridge/recovery_task.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <rapidjson/document.h>

#include "bridge/bridge_service.h"
#include "bridge/pod_json.h"

// Ignores its progress and file arguments.
int RecoverCallbackServer(uint64_t, uint64_t, sPodFile*, void*) { return 0; }

static void reply(SkThreadData* data, const char* command_name, const std::string& path) {
  // The path is wrapped in braces, as in "COMMAND:name:{path}", so an empty path gives "{}".
  QueueSend(data, command_name,
            std::string("COMMAND:") + command_name + ":{" + path + "}");
}

// The output path of a file object that failed the checks, when it has one.
static std::string path_of_malformed(const char* json) {
  rapidjson::Document document;
  document.Parse(json);
  if (document.HasParseError() || !document.IsObject()) return "";
  rapidjson::Value::ConstMemberIterator it = document.FindMember("path");
  if (it == document.MemberEnd() || !it->value.IsString()) return "";
  // strnlen cuts the path at an embedded NUL, the same place a C string would end.
  return std::string(it->value.GetString(), strnlen(it->value.GetString(), it->value.GetStringLength()));
}

void _RecoveryFile(const char* json, SkThreadData* data, const char* command_name) {
  sPodFile* file = ConvertJsonToPodFile(json);
  if (file == nullptr) {
    fprintf(stderr, "%s: malformed file object skipped\n", command_name);
    // After a malformed object, only a preview gets a reply, carrying whatever path could be read,
    // possibly empty; a recovery gets none.
    if (strcmp(command_name, "PreviewSelectedFile") == 0)
      reply(data, command_name, path_of_malformed(json));
    return;
  }
  // The path is copied before the record is freed at the end, and the reply is sent even when no
  // copy was made.
  std::string path = file->path != nullptr ? file->path : "";
  sPodDir* partition = data->partition;
  if (partition == nullptr || partition->partition_holder == nullptr)
    fprintf(stderr, "%s: no scanned partition to copy from\n", command_name);
  else
    BridgeRecoveryFile(file, path.c_str(), partition->partition_holder, RecoverCallbackServer,
                       nullptr, data->opener);
  reply(data, command_name, path);
  FreeConvertedPodFile(file);
}
