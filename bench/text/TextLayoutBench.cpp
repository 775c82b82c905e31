// Text layout throughput: a 40-character Arabic string and a 40-character ASCII string laid out and
// turned into quads with their glyphs already in the atlas. Without the layout cache this measures
// bidi, shaping and line breaking themselves; with it, what a steady UI pays per frame. A summary
// gives each case as a ratio of the ASCII string and of the 50 us goal for the Arabic string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/CounterReporter.h"
#include "engine/base/Log.h"
#include "platform/sdl/text/FontLibrary.h"
#include "platform/sdl/text/GlyphAtlas.h"
#include "platform/sdl/text/GlyphQuads.h"
#include "platform/sdl/text/TextLayout.h"

namespace {

using namespace sdlplatform;

constexpr double kGoalSeconds = 50e-6;
// Both 40 characters.
const char* const kArabic =
    "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0644\u0639\u0628\u0629 "
    "\u0627\u0644\u062E\u0637\u0648\u0637 \u0648\u0627\u0644\u0645\u0631\u0628\u0639\u0627\u062A "
    "\u0627\u0644\u064A\u0648\u0645";
const char* const kAscii = "Welcome to the game of lines and squares";

const FontLibrary* Fonts() {
    static const std::unique_ptr<FontLibrary> fonts = [] {
        std::string error;
        return FontLibrary::Open(FontFamilies{}, error);
    }();
    return fonts.get();
}

void LayOut(benchmark::State& state, const char* text, bool arabic, bool cached) {
    const FontLibrary* fonts = Fonts();
    if (fonts == nullptr) {
        state.SkipWithError("no fonts installed");
        return;
    }
    TextLayout layout(*fonts, cached ? TextLayout::kDefaultCacheCapacity : 0);
    GlyphAtlas atlas(*fonts);
    TextLayoutRequest request;
    request.text = text;
    request.fontSize = 32.0f;
    request.boxWidth = 720.0f;
    request.boxHeight = 120.0f;
    request.rightToLeft = arabic;
    request.forceShaping = arabic;
    std::vector<GlyphQuad> quads;
    AppendGlyphQuads(*layout.Layout(request), atlas, quads);  // puts the glyphs into the atlas
    for (auto _ : state) {
        quads.clear();
        AppendGlyphQuads(*layout.Layout(request), atlas, quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.counters["strings_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Arabic40_Shaped(benchmark::State& state) {
    LayOut(state, kArabic, true, false);
}
void BM_Ascii40_Shaped(benchmark::State& state) {
    LayOut(state, kAscii, false, false);
}
void BM_Arabic40_Cached(benchmark::State& state) {
    LayOut(state, kArabic, true, true);
}
void BM_Ascii40_Cached(benchmark::State& state) {
    LayOut(state, kAscii, false, true);
}

BENCHMARK(BM_Arabic40_Shaped);
BENCHMARK(BM_Ascii40_Shaped);
BENCHMARK(BM_Arabic40_Cached);
BENCHMARK(BM_Ascii40_Cached);

// Seconds per string as a ratio of the ASCII string and of the goal.
void PrintSummary(const bench::CounterReporter& reporter) {
    const auto secondsPerString = [&](const std::string& name) -> std::optional<double> {
        const std::optional<double> rate = reporter.Value(name, "strings_per_second");
        if (!rate || *rate <= 0) return std::nullopt;
        return 1.0 / *rate;
    };
    std::printf("\nseconds per string, as a ratio of the ASCII string and of the %.0f us goal:\n",
                kGoalSeconds * 1e6);
    for (const char* mode : {"Shaped", "Cached"}) {
        const std::optional<double> arabic = secondsPerString(std::string("BM_Arabic40_") + mode);
        const std::optional<double> ascii = secondsPerString(std::string("BM_Ascii40_") + mode);
        if (!arabic || !ascii) continue;
        std::printf(
            "  %s: Arabic %8.2f us (%9.0f/s, %5.3f x goal), ASCII %8.2f us (%9.0f/s), Arabic / ASCII %5.2f\n",
            mode, *arabic * 1e6, 1.0 / *arabic, *arabic / kGoalSeconds, *ascii * 1e6, 1.0 / *ascii,
            *arabic / *ascii);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, PrintSummary);
}
