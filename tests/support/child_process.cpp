#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quorvane::test {
namespace {

[[noreturn]] void Fail(const char* what, int error = errno) {
  throw std::system_error(error, std::generic_category(), what);
}

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe MakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    Fail("pipe2");
  }
  return {fds[0], fds[1]};
}

void CloseFd(int& fd) {
  if (fd >= 0) {
    close(fd);
    fd = -1;
  }
}

// The sanitizers read their options from the environment; a child built with them needs ours.
std::vector<std::string> WithSanitizerOptions(std::vector<std::string> environment) {
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = getenv(name); value != nullptr) {
      environment.push_back(std::string(name) + "=" + value);
    }
  }
  return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Appends what the descriptor has; false at its end.
bool Drain(int fd, std::string& into) {
  char buffer[65536];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  if (got > 0) {
    into.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  return got < 0 && errno == EINTR;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::vector<std::string>& environment, int error_to) {
  const Pipe in = MakePipe();
  const Pipe out = MakePipe();
  const Pipe err = error_to < 0 ? MakePipe() : Pipe{-1, error_to};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envp = WithSanitizerOptions(environment);
  std::vector<char*> argv_pointers = Pointers(argv);
  std::vector<char*> envp_pointers = Pointers(envp);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, &attributes,
                                  argv_pointers.data(), envp_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(in.read);
  close(out.write);
  if (error_to < 0) {
    close(err.write);
  }
  in_ = in.write;
  out_ = out.read;
  err_ = err.read;
  if (spawned != 0) {
    pid_ = -1;
    CloseFd(in_);
    CloseFd(out_);
    CloseFd(err_);
    Fail("posix_spawn", spawned);
  }
  // A child that ends without reading its input must not kill us with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  CloseFd(in_);
  CloseFd(out_);
  CloseFd(err_);
}

std::string ChildProcess::ReadOutputLine() {
  std::size_t end = pending_out_.find('\n');
  while (end == std::string::npos && out_ >= 0) {
    if (!Drain(out_, pending_out_)) {
      CloseFd(out_);
    }
    end = pending_out_.find('\n');
  }
  std::string line = pending_out_.substr(0, end);
  pending_out_.erase(0, end == std::string::npos ? std::string::npos : end + 1);
  return line;
}

void ChildProcess::Signal(int signal_number) {
  if (pid_ > 0) {
    kill(pid_, signal_number);
  }
}

ProcessResult ChildProcess::Finish(std::string_view input) {
  ProcessResult result;
  result.out = std::move(pending_out_);
  pending_out_.clear();
  std::size_t written = 0;
  if (input.empty()) {
    CloseFd(in_);
  }
  while (out_ >= 0 || err_ >= 0) {
    pollfd fds[3] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}, {in_, POLLOUT, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail("poll");
    }
    if (fds[0].revents != 0 && !Drain(out_, result.out)) {
      CloseFd(out_);
    }
    if (fds[1].revents != 0 && !Drain(err_, result.err)) {
      CloseFd(err_);
    }
    if (fds[2].revents != 0) {
      const ssize_t sent = write(in_, input.data() + written, input.size() - written);
      if (sent < 0 && errno != EINTR) {
        CloseFd(in_);  // the child closed its input
      } else if (sent > 0 && (written += static_cast<std::size_t>(sent)) == input.size()) {
        CloseFd(in_);
      }
    }
  }
  CloseFd(in_);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      Fail("waitpid");
    }
  }
  pid_ = -1;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment, std::string_view input) {
  ChildProcess child(program, args, environment);
  return child.Finish(input);
}

}  // namespace quorvane::test
