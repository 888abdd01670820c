/*
 * Prints the device tree as a space-aligned text table and runs the devices command around it.
 * Rows are built as strings first: a header, then each device followed by its partitions. That way
 * every column is sized to its widest cell before any line is written.
 */
#include "cli/devices_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cdr/relumo_service.h"
#include "cli/exit_status.h"
#include "cli/human_size.h"

typedef std::vector<std::string> Row;

// Null or empty record strings show as "-".
static const char* text(const char* s) { return s != nullptr && *s != '\0' ? s : "-"; }

static Row device_row(const sPodDir* device) {
  return {text(device->path), text(device->name), "", "", "",
          device->is_removable ? "removable" : "fixed", ""};
}

static Row partition_row(const sPodDir* p) {
  std::string flags = p->is_readonly ? "ro" : "rw";
  if (p->scan_holder == nullptr) flags += ",unreadable";
  return {std::string("  ") + text(p->path), text(p->name), text(p->file_type_name),
          HumanSize(p->size), p->free_size != 0 ? HumanSize(p->free_size) : "-", flags,
          text(p->dir)};
}

static void print_rows(FILE* out, const std::vector<Row>& rows) {
  // rows always holds the header, so rows[0] exists; every row has seven cells.
  std::vector<size_t> width(rows[0].size(), 0);
  for (const Row& r : rows)
    for (size_t i = 0; i < r.size(); ++i) width[i] = std::max(width[i], r[i].size());
  for (const Row& r : rows) {
    std::string line;
    for (size_t i = 0; i < r.size(); ++i) {
      line += r[i];
      // Each cell except the last is padded to its column width plus two spaces, e.g. a 4-wide
      // cell in a 10-wide column gets 8 spaces. Trailing spaces are then trimmed, so device rows
      // with empty tail cells end without blanks.
      if (i + 1 < r.size()) line += std::string(width[i] - r[i].size() + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    fprintf(out, "%s\n", line.c_str());
  }
}

void PrintDeviceTable(FILE* out, const sPodDir* root) {
  std::vector<Row> rows = {{"DEVICE / PARTITION", "NAME", "TYPE", "SIZE", "FREE", "FLAGS",
                            "MOUNTED ON"}};
  for (const sPodDir* d = root->first_child; d != nullptr; d = d->next) {
    rows.push_back(device_row(d));
    for (const sPodDir* p = d->first_child; p != nullptr; p = p->next)
      rows.push_back(partition_row(p));
  }
  print_rows(out, rows);
  if (root->first_child == nullptr) fprintf(out, "(no devices found)\n");
}

int RunDevices() {
  RelumoService* service = CreateRelumoService();
  if (service == nullptr) return kExitFailure;
  sPodDir* root = service->GetDeviceList(service, kRecoveryAll);
  if (root != nullptr) PrintDeviceTable(stdout, root);
  // FreeDeviceList returns at once on null, so it is called whatever GetDeviceList returned.
  service->FreeDeviceList(root);
  FreeRelumoService(service);
  return root != nullptr ? kExitOk : kExitFailure;
}
