// Mesa's drivers keep a few allocations for the whole process, and EGL unloads them when SDL stops,
// which leaves LeakSanitizer nothing but "<unknown module>" frames to report. So the drivers are
// loaded here first and never unloaded (their names stay on the stacks), and their leaks are
// suppressed; leaks anywhere else are still reported.
#include <dlfcn.h>

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libgallium\nleak:libLLVM\n";
}

namespace {

class KeepMesaDriversLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                   "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so", "libEGL_mesa.so.0"}) {
            // Missing drivers are fine: the renderer tests skip or use whatever GL there is.
            dlopen(driver, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
        }
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new KeepMesaDriversLoaded);

}  // namespace
