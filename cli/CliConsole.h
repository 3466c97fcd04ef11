// Where tessel2-cli meets its user: the standard streams, in the character set of the
// locale, and the terminal that answers the run's questions.
#pragma once

#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/LocaleText.h"

namespace tessel {

// The line the user types in answer to a question.
class CliTerminal {
 public:
  virtual ~CliTerminal() = default;
  // The line typed, as UTF-8 and without its line end; nullopt at the end of input.
  virtual std::optional<std::string> ReadLine() = 0;
};

struct CliConsole {
  std::ostream& out;      // plans, listings, "完了しました！": in the locale's character set
  std::ostream& err;      // messages, questions and errors: in the locale's character set
  std::ostream& data;     // settings text: UTF-8 whatever the locale; the same place as `out`
  LocaleCharset charset;  // the arguments arrive in it
  // Asks the questions when given (standard input and standard error are a terminal).
  CliTerminal* terminal = nullptr;
};

// An output stream buffer on a file descriptor that turns the UTF-8 written into it into
// `charset` (nullptr: bytes as they are). A character is never split between two writes.
// With `lineBuffered` each complete line is written at once, as a terminal wants it;
// otherwise when the buffer fills and at every flush.
class FdOutputBuffer final : public std::streambuf {
 public:
  FdOutputBuffer(int fd, const LocaleCharset* charset, bool lineBuffered);
  ~FdOutputBuffer() override;
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  // The errno of the first write that failed (a full disk, a closed pipe, /dev/full);
  // 0 while every byte has been written.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool Flush(bool whole);
  bool Write(std::string_view bytes);
  void Added();

  int fd_;
  const LocaleCharset* charset_;
  bool lineBuffered_;
  std::string pending_;
  int error_ = 0;
};

// The terminal on a file descriptor (standard input), typed in `charset`.
class FdTerminal final : public CliTerminal {
 public:
  FdTerminal(int fd, LocaleCharset charset) : fd_(fd), charset_(std::move(charset)) {}
  std::optional<std::string> ReadLine() override;

 private:
  int fd_;
  LocaleCharset charset_;
};

}  // namespace tessel
