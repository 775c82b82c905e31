// One fuzz target per tag family: the same harness built four times, FUZZ_FAMILY naming the family.
#include <cstddef>
#include <cstdint>

#include "fuzz/logic/LogicFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const logic_fuzz::Target& target = logic_fuzz::TargetOf(TagFamily::FUZZ_FAMILY);
    logic_fuzz::Run(target, {data, size});
    return 0;
}
