#include "generation/MergeEngine.h"

#include <dlfcn.h>

namespace tessel {
namespace {

MergeEngineLoader* installed = nullptr;

// Resolves `name` in `library` into `function`; false, with dlerror's words, when it is
// not there.
template <typename Function>
bool Resolve(void* library, const char* name, Function& function, std::string& failure) {
  dlerror();
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) {
    const char* error = dlerror();
    failure = error != nullptr ? error : std::string(name) + ": not found";
    return false;
  }
  function = reinterpret_cast<Function>(symbol);
  return true;
}

}  // namespace

const Libgit2* SharedLibraryEngineLoader::Load(std::string* reason) {
  std::call_once(once_, [this] {
    // Never closed: libgit2 keeps global state (its allocator, its thread-local errors)
    // until the process ends. Bound lazily: of the thousands of functions of libgit2 and
    // the libraries it needs, a merge calls few.
    void* library = dlopen(soname_.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
      const char* error = dlerror();
      failure_ = error != nullptr ? error : soname_;
      return;
    }
    int (*init)() = nullptr;
    if (!Resolve(library, "git_libgit2_init", init, failure_) ||
        !Resolve(library, "git_merge_file", functions_.mergeFile, failure_) ||
        !Resolve(library, "git_merge_file_result_free", functions_.mergeFileResultFree, failure_) ||
        !Resolve(library, "git_diff_buffers", functions_.diffBuffers, failure_)) {
      return;
    }
    if (init() < 0) {
      failure_ = soname_ + ": git_libgit2_init failed";
      return;
    }
    loaded_ = true;
  });
  if (!loaded_ && reason != nullptr) *reason = failure_;
  return loaded_ ? &functions_ : nullptr;
}

const Libgit2* LoadMergeEngine(std::string* reason) {
  return CurrentMergeEngineLoader().Load(reason);
}

// The soname as one string in the program's read-only data, where the package check finds
// it (a short literal passed straight to std::string may be built from immediate values).
extern const char kLibgit2Soname[];
const char kLibgit2Soname[] = TESSEL_LIBGIT2_SONAME;

MergeEngineLoader& CurrentMergeEngineLoader() {
  static SharedLibraryEngineLoader program(kLibgit2Soname);
  return installed != nullptr ? *installed : program;
}

ScopedMergeEngineLoader::ScopedMergeEngineLoader(MergeEngineLoader& loader) : previous_(installed) {
  installed = &loader;
}

ScopedMergeEngineLoader::~ScopedMergeEngineLoader() { installed = previous_; }

}  // namespace tessel
