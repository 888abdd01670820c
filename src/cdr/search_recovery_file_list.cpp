/*
 * Runs the carving engine on a partition by building a command line for its search entry point.
 * The line asks for quick mode, adds a type list when the RecoveryType bits ask for one, and names
 * the partition as input. The photo, media and document bits each add their extension list, joined
 * by commas.
 */
#include <cstdio>
#include <string>

#include "carving/search.h"
#include "cdr/relumo_service.h"

static const char kPhotoTypes[] = "jpg,png,gif,bmp";
static const char kMediaTypes[] = "mpg,avi,wmv,mov,wav,vjpeg,rif";
static const char kDocumentTypes[] = "pdf,doc,htm,xls,ppt,cpp,sxw,sxc,sxi,wpd";

static void append_list(std::string* list, const char* types) {
  if (!list->empty()) *list += ",";
  *list += types;
}

// Bits combine: type 3 gives the photo list, a comma, then the media list. Type 0 gives an empty
// list, so no -t option is passed.
std::string RecoveryTypeList(int type) {
  std::string list;
  if (type & kRecoveryPhoto) append_list(&list, kPhotoTypes);
  if (type & kRecoveryMedia) append_list(&list, kMediaTypes);
  if (type & kRecoveryDocument) append_list(&list, kDocumentTypes);
  return list;
}

int SearchRecoveryFileList(RelumoService*, sPodDir* partition, int type, ScanFunc callback,
                           void* userdata) {
  if (partition == nullptr || partition->path == nullptr) return -1;
  std::string list = RecoveryTypeList(type);
  // Read through the handle opened when the partition was listed or added, so the
  // scan reads the very file that was checked then, whatever its path names now.
  std::string path = partition->scan_holder != nullptr
                         ? "/proc/self/fd/" + std::to_string(fileno(partition->scan_holder))
                         : partition->path;
  char search_name[] = "search";
  char quick[] = "-q";
  char type_option[] = "-t";
  char input_option[] = "-i";
  // Seven slots hold at most six arguments plus the terminating null.
  char* argv[7];
  int argc = 0;
  argv[argc++] = search_name;
  argv[argc++] = quick;
  if (!list.empty()) {
    printf("-t: %s\n", list.c_str());
    argv[argc++] = type_option;
    argv[argc++] = &list[0];
  }
  argv[argc++] = input_option;
  argv[argc++] = &path[0];
  argv[argc] = nullptr;
  return search(argc, argv, partition, callback, userdata);
}
