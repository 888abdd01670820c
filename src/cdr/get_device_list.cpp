#include "cdr/relumo_service.h"

sPodDir* GetDeviceList(RelumoService*, RecoveryType) { return nullptr; }
