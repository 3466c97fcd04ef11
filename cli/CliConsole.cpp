#include "cli/CliConsole.h"

#include <unistd.h>

#include <cerrno>

namespace tessel {
namespace {

constexpr std::size_t kBufferSize = 8192;

// The length of the front of `bytes` that ends on a character boundary of UTF-8: a
// sequence cut off at the end stays for the next write.
std::size_t CompletePrefix(const std::string& bytes) {
  std::size_t end = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (needed > back) end = bytes.size() - back;
    break;
  }
  return end;
}

// Writes every byte; on failure returns the errno (EIO when the system wrote nothing and
// gave no reason), 0 on success.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

FdOutputBuffer::FdOutputBuffer(int fd, const LocaleCharset* charset, bool lineBuffered)
    : fd_(fd), charset_(charset), lineBuffered_(lineBuffered) {}

FdOutputBuffer::~FdOutputBuffer() { Flush(true); }

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type ch) {
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  pending_ += traits_type::to_char_type(ch);
  Added();
  return ch;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  Added();
  return n;
}

int FdOutputBuffer::sync() { return Flush(true) ? 0 : -1; }

void FdOutputBuffer::Added() {
  if (pending_.size() >= kBufferSize) {
    Flush(false);
  } else if (lineBuffered_ && pending_.find('\n') != std::string::npos) {
    // Up to the last line end; a line begun stays for its end.
    const std::size_t end = pending_.rfind('\n') + 1;
    const std::string lines = pending_.substr(0, end);
    pending_.erase(0, end);
    Write(charset_ ? charset_->FromUtf8(lines) : lines);
  }
}

bool FdOutputBuffer::Write(std::string_view bytes) {
  // After the first failure nothing more is written: the stream is broken, and a later
  // write that happened to succeed would hide the gap.
  if (error_ != 0) return false;
  error_ = WriteAll(fd_, bytes);
  return error_ == 0;
}

bool FdOutputBuffer::Flush(bool whole) {
  const std::size_t end = whole ? pending_.size() : CompletePrefix(pending_);
  const std::string part = pending_.substr(0, end);
  pending_.erase(0, end);
  return Write(charset_ ? charset_->FromUtf8(part) : part);
}

std::optional<std::string> FdTerminal::ReadLine() {
  std::string line;
  bool any = false;
  for (;;) {
    char c = 0;
    const ssize_t n = ::read(fd_, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    any = true;
    if (c == '\n') break;
    line += c;
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A line the character set cannot read is no "yes" either; it stays as typed.
  return charset_.ToUtf8(line).value_or(line);
}

}  // namespace tessel
