#pragma once
// Finds the language keys a C++ source file passes as string literals (see KeyUsageTest.cpp for
// the calls it knows).
#include <string>
#include <string_view>
#include <vector>

struct FoundKey {
    std::string key;
    int line;
};

std::vector<FoundKey> FindLanguageKeys(std::string_view source);
