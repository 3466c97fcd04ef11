// libgit2, the engine of the three-way merge and of the preview's difference, is opened
// the first time a run merges a file or the preview shows a difference, never when a
// program starts: loading it and the libraries it needs (TLS, SSH, Kerberos, HTTP) cost a
// plain run more than everything else it does. The programs do not link it; they open
// the shared library that the build was made with, by its soname.
#pragma once

#include <git2.h>

#include <mutex>
#include <string>

namespace tessel {

// The functions of libgit2 that Tessel2 calls.
struct Libgit2 {
  decltype(&git_merge_file) mergeFile;
  decltype(&git_merge_file_result_free) mergeFileResultFree;
  decltype(&git_diff_buffers) diffBuffers;
};

// Where the engine comes from. Tests put their own loader in place of the program's
// (ScopedMergeEngineLoader) to see a run whose engine cannot be loaded.
class MergeEngineLoader {
 public:
  virtual ~MergeEngineLoader() = default;
  // The engine, ready for use: loaded and initialised by the first call, the same one
  // after it. nullptr when it cannot be loaded, with the reason in *reason.
  virtual const Libgit2* Load(std::string* reason) = 0;
};

// Opens the shared library `soname` with dlopen and resolves the functions; tries once.
class SharedLibraryEngineLoader final : public MergeEngineLoader {
 public:
  explicit SharedLibraryEngineLoader(std::string soname) : soname_(std::move(soname)) {}
  const Libgit2* Load(std::string* reason) override;

 private:
  std::string soname_;
  std::once_flag once_;
  Libgit2 functions_{};
  bool loaded_ = false;
  std::string failure_;
};

// The loader that merges and differences use: the libgit2 the build found, unless a test
// put another in its place.
MergeEngineLoader& CurrentMergeEngineLoader();

// Puts `loader` in place of the current loader while it lives.
class ScopedMergeEngineLoader {
 public:
  explicit ScopedMergeEngineLoader(MergeEngineLoader& loader);
  ~ScopedMergeEngineLoader();
  ScopedMergeEngineLoader(const ScopedMergeEngineLoader&) = delete;
  ScopedMergeEngineLoader& operator=(const ScopedMergeEngineLoader&) = delete;

 private:
  MergeEngineLoader* previous_;
};

// What a run shows, with the reason on the next line (the loader's words, which name the
// library), when a file needs a merge and the engine cannot be loaded. The run stops
// before it touches any file.
inline constexpr const char* kMergeEngineMissingMessage =
    "マージエンジン(libgit2)を読み込めませんでした！";

// The engine of the current loader; nullptr when it cannot be loaded, with the reason in
// *reason.
const Libgit2* LoadMergeEngine(std::string* reason);

}  // namespace tessel
