/*
 * Builds and tears down a temporary Wine-style prefix, and offers byte and folder helpers. The
 * constructor makes the folder, drive_c, the dosdevices links and a system.reg that holds only the
 * header. WriteSystemReg and RegisterSdk rewrite that file whole, so the last call wins. The
 * destructor makes the tree writable and removes it.
 */
#include "tests/support/TestPrefix.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessel::test {

TestPrefix::TestPrefix() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessel2-prefix-XXXXXX").string();
  // mkdtemp fills in the XXXXXX inside the string's own buffer, so root_ takes the final name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  std::filesystem::create_directories(root_ / "drive_c");
  std::filesystem::create_directories(root_ / "dosdevices");
  // The link target is relative to dosdevices, so c: reaches drive_c wherever the prefix lies.
  std::filesystem::create_directory_symlink("../drive_c", root_ / "dosdevices" / "c:");
  std::filesystem::create_directory_symlink("/", root_ / "dosdevices" / "z:");
  // Every prefix starts with a registry file, even when a test writes no keys.
  WriteSystemReg("");
}

TestPrefix::~TestPrefix() {
  // Every error goes to ec, so the destructor never throws.
  std::error_code ec;
  // Tests may leave read-only folders behind; make everything writable before removal.
  for (auto it = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // Links are skipped because permissions follows them, and z: points at /.
    if (!it->is_symlink(ec)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
    }
  }
  std::filesystem::remove_all(root_, ec);
}

void TestPrefix::WriteSystemReg(std::string_view body) const {
  std::ofstream out(root_ / "system.reg", std::ios::binary | std::ios::trunc);
  // The header is written again on every call, so `body` holds only key sections.
  out << "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n" << body;
}

void TestPrefix::RegisterSdk(std::string_view product, std::string_view windowsPath) const {
  std::ostringstream body;
  body << "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK] 1700000000\n"
       << "#time=1d9a1b2c3d4e5f6\n"
       << "\"Product\"=\"" << RegEscape(product) << "\"\n\n"
       << "[Software\\\\SOLKARN\\\\TQ510SYS\\\\SDK\\\\" << RegEscape(product) << "] 1700000000\n"
       << "\"Path\"=\"" << RegEscape(windowsPath) << "\"\n\n";
  // Replaces any earlier body, so only one registered SDK is present at a time.
  WriteSystemReg(body.str());
}

std::filesystem::path TestPrefix::HostC(std::string_view relative) const {
  std::string rel(relative);
  for (char& c : rel) {
    if (c == '\\') c = '/';
  }
  // "a\\b" gives drive_c/a/b, and an empty `relative` gives drive_c itself.
  return rel.empty() ? DriveC() : DriveC() / rel;
}

std::string RegEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Example: C:\SDK becomes C:\\SDK.
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename());
  }
  // directory_iterator gives no fixed order; sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened yields no characters, so the result is empty.
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace tessel::test
