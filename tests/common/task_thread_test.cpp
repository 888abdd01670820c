/*
 * Checks TaskThread's step order and threads: the constructor runs the setup step on the caller at
 * once, then Execute runs the run step and the teardown step on a worker. Each step records into a
 * shared Trace under its mutex, and the test waits on torn_down before reading it, since the
 * worker may still be writing.
 */
#include "common/task_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace {

// What the steps saw, filled from two threads.
struct Trace {
  std::mutex mutex;
  std::string steps;
  std::thread::id setup_thread;
  std::thread::id run_thread;
  std::thread::id teardown_thread;
  // Signalled by TeardownStep; waiters check steps for "teardown", so a spurious or early wakeup
  // is not taken as the end.
  std::condition_variable torn_down;
};

void SetupStep(void* data) {
  Trace* trace = static_cast<Trace*>(data);
  std::lock_guard<std::mutex> lock(trace->mutex);
  trace->steps += "setup ";
  trace->setup_thread = std::this_thread::get_id();
}

void RunStep(void* data) {
  Trace* trace = static_cast<Trace*>(data);
  std::lock_guard<std::mutex> lock(trace->mutex);
  trace->steps += "run ";
  trace->run_thread = std::this_thread::get_id();
}

void TeardownStep(void* data) {
  Trace* trace = static_cast<Trace*>(data);
  // Notified under the lock: once the waiter has it, the trace is no longer touched.
  std::lock_guard<std::mutex> lock(trace->mutex);
  trace->steps += "teardown";
  trace->teardown_thread = std::this_thread::get_id();
  trace->torn_down.notify_all();
}

void WaitForTeardown(Trace& trace) {
  std::unique_lock<std::mutex> lock(trace.mutex);
  // Fails after ten seconds rather than hanging if teardown never runs.
  ASSERT_TRUE(trace.torn_down.wait_for(lock, std::chrono::seconds(10), [&trace] {
    return trace.steps.find("teardown") != std::string::npos;
  }));
}

TEST(TaskThreadTest, SetupRunsAtOnceThenRunAndTeardownOnTheWorker) {
  Trace trace;
  TaskThread* thread = new TaskThread(&trace, RunStep, SetupStep, TeardownStep);
  {
    std::lock_guard<std::mutex> lock(trace.mutex);
    EXPECT_EQ(trace.steps, "setup ");
  }
  thread->Execute();
  WaitForTeardown(trace);
  std::lock_guard<std::mutex> lock(trace.mutex);
  EXPECT_EQ(trace.steps, "setup run teardown");
  EXPECT_EQ(trace.setup_thread, std::this_thread::get_id());
  EXPECT_NE(trace.run_thread, std::this_thread::get_id());
  EXPECT_EQ(trace.teardown_thread, trace.run_thread);
}

TEST(TaskThreadTest, WithoutRunStepItEndsAndStillTearsDown) {
  Trace trace;
  (new TaskThread(&trace, nullptr, nullptr, TeardownStep))->Execute();
  WaitForTeardown(trace);
  std::lock_guard<std::mutex> lock(trace.mutex);
  EXPECT_EQ(trace.steps, "teardown");
  EXPECT_NE(trace.teardown_thread, std::this_thread::get_id());
}

}  // namespace
