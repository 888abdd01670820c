#include "cdr/copy_pod_file.h"

int CopyPodFile(sPodFile*, FILE*, FILE*, ScanFunc, void*) { return 0; }
