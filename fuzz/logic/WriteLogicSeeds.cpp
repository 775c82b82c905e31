// Writes the seeds of the logic fuzz targets: FOLDER/<target>/<seed> for every target.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "fuzz/logic/LogicFuzz.h"

// Exit codes are 2 for a wrong argument count, 1 for a write failure and 0 when every seed is
// written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_logic_seeds FOLDER\n";
        return 2;
    }
    for (const logic_fuzz::Target& target : logic_fuzz::Targets()) {
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / target.name;
        std::filesystem::create_directories(folder);
        for (const logic_fuzz::Seed& seed : logic_fuzz::SeedsOf(target)) {
            // Binary mode keeps the seed bytes as they are; text mode may translate line ends on
            // Windows.
            std::ofstream file(folder / seed.name, std::ios::binary);
            file.write(reinterpret_cast<const char*>(seed.bytes.data()),
                       static_cast<std::streamsize>(seed.bytes.size()));
            // One test covers opening and writing, since a stream that failed to open stays
            // failed.
            if (!file) {
                std::cerr << "write_logic_seeds: cannot write " << (folder / seed.name).string() << "\n";
                return 1;
            }
        }
    }
    return 0;
}
