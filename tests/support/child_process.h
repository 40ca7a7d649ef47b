#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace quorvane::test {

// How a child process ended and what it wrote.
struct ProcessResult {
  int exit_status = -1;  // the exit code; 128 + the signal when a signal ended it
  std::string out;
  std::string err;
};

// A program run as a child, with pipes on its standard input, output and error, in a session
// of its own: it has no controlling terminal, so nothing it does can ask the person at the
// tests' terminal anything. Its environment is exactly `environment` ("NAME=value"), plus the
// sanitizers' options of ours, so that no host or setting of the test machine reaches it.
class ChildProcess {
 public:
  // `error_to`, when not -1, is where standard error goes instead of a pipe (a pseudo-terminal,
  // say); it is then not read here.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, int error_to = -1);
  // Kills and reaps a child that is still running.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // The next line of standard output, without its line break; waits for it. Empty once the
  // output has ended.
  std::string ReadOutputLine();
  void Signal(int signal_number);
  // Gives the child `input` and closes its standard input, reads both outputs to their end and
  // waits for the child to end. Output already taken by ReadOutputLine is not repeated.
  ProcessResult Finish(std::string_view input = {});

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::string pending_out_;
};

// Runs `program` to its end with `input` on its standard input.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment, std::string_view input = {});

}  // namespace quorvane::test
