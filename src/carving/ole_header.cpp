/*
 * Accepts a compound file header only when its reserved fields are zero, the fields at 30 and 32
 * are 9 and 6, it counts 1 to 100 allocation table sectors, and the value at 72 is at most 100.
 */
#include "carving/byte_order.h"
#include "carving/ole_compound.h"

int valid_ole_header(const byte* header) {
  if (htos(header + 34, 1) != 0 || htoi(header + 36, 1) != 0 || htoi(header + 40, 1) != 0)
    return 0;
  if (htos(header + 32, 1) != 6 || htos(header + 30, 1) != 9) return 0;
  uint32_t fat_sectors = htoi(header + 44, 1);
  if (fat_sectors < 1 || fat_sectors > 100) return 0;
  return htoi(header + 72, 1) <= 100;
}
