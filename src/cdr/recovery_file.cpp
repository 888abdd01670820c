#include "cdr/relumo_service.h"

int RecoveryFile(RelumoService*, sPodFile*, const char*, FILE*, ScanFunc, void*) { return 0; }
