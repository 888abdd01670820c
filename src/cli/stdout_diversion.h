#ifndef RELUMO_CLI_STDOUT_DIVERSION_H
#define RELUMO_CLI_STDOUT_DIVERSION_H

// While it lives, what the recovery core writes to standard output goes to standard
// error, so standard output holds only the program's report.
class StdoutDiversion {
 public:
  StdoutDiversion();
  ~StdoutDiversion();
  StdoutDiversion(const StdoutDiversion&) = delete;
  StdoutDiversion& operator=(const StdoutDiversion&) = delete;

 private:
  int saved_;
};

#endif
