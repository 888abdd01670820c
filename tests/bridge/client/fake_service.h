#ifndef RELUMO_TESTS_BRIDGE_FAKE_SERVICE_H
#define RELUMO_TESTS_BRIDGE_FAKE_SERVICE_H

#include <atomic>
#include <string>

#include "cdr/relumo_service.h"

// A recovery core whose listing is two partitions, "/fake/p1" and "/fake/p2", both
// reading `medium`, and whose scan reports a found file every ten steps and progress
// at every step, pausing `step_micros` between steps, for `steps` steps.
struct FakeCore {
  std::string medium;
  std::atomic<int> steps{20000};
  std::atomic<int> step_micros{500};
  std::atomic<int> scans_started{0};
};

// The service table of the real core with the listing and the scan replaced.
RelumoService* CreateFakeService(FakeCore* core);
void FreeFakeService(RelumoService* service);

#endif
