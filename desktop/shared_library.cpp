/*
 * Wraps dlopen and dlsym, turning failures into a stored message instead of an error at each call.
 */
#include "desktop/shared_library.h"

#include <dlfcn.h>

namespace gacha::desktop {

SharedLibrary::SharedLibrary(const char* soname, std::string what) : soname_(soname) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    problem_ = soname_ + " (" + what + ") is not installed" + (why ? std::string(": ") + why : std::string());
  }
}

SharedLibrary::~SharedLibrary() {
  if (handle_) dlclose(handle_);
}

void* SharedLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  void* f = dlsym(handle_, name);
  // Only the first problem is kept, so after several failed lookups the message names the first
  // missing function.
  if (!f && problem_.empty()) problem_ = soname_ + " lacks " + name + " (too old a version?)";
  return f;
}

}  // namespace gacha::desktop
