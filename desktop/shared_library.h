#pragma once
// A shared library opened when the game first needs it rather than at start-up: libcurl and libsystemd
// bring some thirty libraries with them, which every start (`--version`, `--simulate`, a headless run)
// would otherwise map and relocate. A missing library or function reads as unavailable, with a message
// that names it, never as a crash.

#include <string>

namespace gacha::desktop {

class SharedLibrary {
 public:
  /// Opens `soname` (e.g. "libcurl.so.4"); `what` says in messages what it is for.
  SharedLibrary(const char* soname, std::string what);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr && problem_.empty(); }
  /// Why it cannot be used: the library or the first function missing; empty when it can.
  const std::string& problem() const { return problem_; }

  /// Sets `f` to the library's function `name`; a missing one makes the whole library unusable.
  template <class F>
  void bind(F& f, const char* name) {
    f = reinterpret_cast<F>(symbol(name));
  }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string soname_;
  std::string problem_;
};

}  // namespace gacha::desktop
