#include "cdr/relumo_service.h"

sPodDir* AddDeviceAndPartition(sPodDir*, const char*) { return nullptr; }
