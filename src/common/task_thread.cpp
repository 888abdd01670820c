#include "common/task_thread.h"

TaskThread::TaskThread(void* data, Step run, Step setup, Step teardown)
    : wxThread(wxTHREAD_DETACHED), data_(data), run_(run), setup_(setup), teardown_(teardown) {
  if (setup_) setup_(data_);
}

TaskThread::~TaskThread() {
  if (teardown_) teardown_(data_);
}

void TaskThread::Execute() {
  // A detached thread that never started is not deleted by the toolkit.
  if (Create() != wxTHREAD_NO_ERROR || Run() != wxTHREAD_NO_ERROR) delete this;
}

wxThread::ExitCode TaskThread::Entry() {
  if (run_) run_(data_);
  return 0;
}
