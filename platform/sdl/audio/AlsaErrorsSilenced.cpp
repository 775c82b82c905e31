/*
 * Puts a do-nothing error handler into ALSA for an object's lifetime, finding the library and its
 * setter at run time.
 */
#include "platform/sdl/audio/AlsaErrorsSilenced.h"

#include <dlfcn.h>

namespace sdlplatform {
namespace {

extern "C" {
// ALSA's snd_lib_error_handler_t.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

// Null when the library did not load or lacks the function; the constructor and destructor then
// skip the call.
SetAlsaErrorHandler SetterOf(void* library) {
    if (library == nullptr) return nullptr;
    return reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
}

}  // namespace

// Loading a library that is already in the process yields the same copy, so SDL's use of ALSA sees
// this handler.
AlsaErrorsSilenced::AlsaErrorsSilenced() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL)) {
    if (SetAlsaErrorHandler set = SetterOf(library_)) set(&IgnoreAlsaError);
}

AlsaErrorsSilenced::~AlsaErrorsSilenced() {
    // A null handler is ALSA's default, which prints.
    if (SetAlsaErrorHandler set = SetterOf(library_)) set(nullptr);
    if (library_ != nullptr) dlclose(library_);
}

}  // namespace sdlplatform
