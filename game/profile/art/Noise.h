#pragma once
// Deterministic, tileable value noise for the material textures: the same seed gives the same
// pixels on every run, and a texture repeats without a seam when the lattice period divides evenly.
#include <cstdint>

// A repeatable number in [0, 1) for a lattice point.
float LatticeHash(int x, int y, std::uint32_t seed);
// Smooth noise in [0, 1] at (x, y) in lattice units, repeating every `period` units on both axes.
float ValueNoise(float x, float y, int period, std::uint32_t seed);
// Octaves of value noise, each at twice the frequency and half the weight; in [0, 1].
float FractalNoise(float x, float y, int period, int octaves, std::uint32_t seed);
