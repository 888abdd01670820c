#ifndef RELUMO_COMMON_TASK_THREAD_H
#define RELUMO_COMMON_TASK_THREAD_H

#include <wx/thread.h>

// A detached worker: set-up on the creating thread, then run and tear-down
// on the new thread, all three over one pointer the thread does not own.
class TaskThread : public wxThread {
 public:
  typedef void (*Step)(void* data);

  TaskThread(void* data, Step run, Step setup, Step teardown);
  ~TaskThread() override;

  void Execute();

 protected:
  ExitCode Entry() override;

 private:
  void* data_;
  Step run_;
  Step setup_;
  Step teardown_;
};

#endif
