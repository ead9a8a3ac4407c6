/*
 * Opens a library in the constructor, looks up its functions by name, and keeps the loader's
 * reason for the latest failure in error.
 */
#include "engine/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) error = std::string(soname) + " cannot be loaded: " + dlerror();
}

void* SharedLibrary::Address(const char* name) {
    if (!handle) return nullptr;
    void* address = dlsym(handle, name);
    if (!address) error = std::string(name) + " is missing: " + dlerror();
    return address;
}

}  // namespace engine
