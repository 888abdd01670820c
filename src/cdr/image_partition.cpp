#include "cdr/image_partition.h"

sPodDir* AddImagePartition(sPodDir*, const char*, FILE*, FILE*) { return nullptr; }
