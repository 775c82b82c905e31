// Throughput of the wire layer on a stream of line-selected messages (status byte, three ushorts, a
// ushort land array of two), each way, next to a plain copy of the same stream bytes in the same
// run. The baseline copies a stream far larger than the last-level cache (256 MB of the same
// messages), so it runs at memory bandwidth; a copy of one batch that stays in cache is a second
// line. Each benchmark reports messages per second and heap allocations per message; a summary at
// the end gives each direction as a ratio of both copies.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/CounterReporter.h"
#include "core/net/wire/Framing.h"
#include "core/net/wire/Tags.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr std::size_t kMessagesPerBatch = 1024;
// A typical stream segment size; the decoder sees the stream cut at arbitrary points.
constexpr std::size_t kSegmentSize = 1460;
// Each direction should manage this many messages per second on one core.
constexpr double kGoalMessagesPerSecond = 10e6;

struct LineSelected {
    std::uint8_t status;
    std::uint16_t player;
    std::uint16_t line;
    std::uint16_t nextTurn;
    std::uint16_t lands[2];
};

LineSelected SampleMove(std::size_t i) {
    const auto n = static_cast<std::uint16_t>(i);
    return {0,
            static_cast<std::uint16_t>(n % 4),
            static_cast<std::uint16_t>(n % 180),
            static_cast<std::uint16_t>((n + 1) % 4),
            {static_cast<std::uint16_t>(n % 81), static_cast<std::uint16_t>((n + 9) % 81)}};
}

void WriteMove(wire::MessageWriter& writer, const LineSelected& move) {
    writer.WriteByte(move.status);
    writer.WriteUShort(move.player);
    writer.WriteUShort(move.line);
    writer.WriteUShort(move.nextTurn);
    writer.WriteUShortArray(move.lands);
}

std::vector<std::uint8_t> BuildStream() {
    std::vector<std::uint8_t> stream;
    wire::MessageWriter writer;
    for (std::size_t i = 0; i < kMessagesPerBatch; ++i) {
        writer.Clear();
        WriteMove(writer, SampleMove(i));
        wire::AppendStreamFrame(wire::Message::Create(TagValue(Tags::Message::G_lineSelected), writer),
                                stream);
    }
    return stream;
}

double StreamBytesPerMessage() {
    return static_cast<double>(BuildStream().size()) / kMessagesPerBatch;
}

// Counts the allocations from the end of the first batch (buffers have their working size by then)
// to the end of the run, and reports them per message with the message rate.
class WarmAllocations {
public:
    void BatchDone() {
        if (!warm_) {
            warm_ = true;
            start_ = test_support::ProcessAllocationCount();
        }
    }

    void Report(benchmark::State& state) const {
        const std::size_t allocations = test_support::ProcessAllocationCount() - start_;
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kMessagesPerBatch));
        const auto warmMessages = static_cast<double>((state.iterations() - 1) * kMessagesPerBatch);
        state.counters["allocs_per_msg"] =
            warmMessages > 0 ? static_cast<double>(allocations) / warmMessages : 0;
    }

private:
    bool warm_ = false;
    std::size_t start_ = 0;
};

// A copy no cache holds: each batch copied is the next one of a 256 MB stream, into the next place of a
// 256 MB destination, so source and destination come from memory.
constexpr std::size_t kColdStreamBytes = std::size_t{256} << 20;

void BM_CopyCacheCold(benchmark::State& state) {
    const std::vector<std::uint8_t> batch = BuildStream();
    const std::size_t batches = kColdStreamBytes / batch.size() + 1;
    std::vector<std::uint8_t> stream(batches * batch.size());
    for (std::size_t i = 0; i < batches; ++i)
        std::memcpy(&stream[i * batch.size()], batch.data(), batch.size());
    std::vector<std::uint8_t> copy(stream.size(), 0);
    WarmAllocations allocations;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::size_t at = next * batch.size();
        std::memcpy(copy.data() + at, stream.data() + at, batch.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        next = next + 1 == batches ? 0 : next + 1;
        allocations.BatchDone();
    }
    allocations.Report(state);
}

void BM_CopyInCache(benchmark::State& state) {
    const std::vector<std::uint8_t> stream = BuildStream();
    std::vector<std::uint8_t> copy(stream.size());
    WarmAllocations allocations;
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        allocations.BatchDone();
    }
    allocations.Report(state);
}

void BM_WriteAndSerialize(benchmark::State& state) {
    std::vector<LineSelected> moves;
    for (std::size_t i = 0; i < kMessagesPerBatch; ++i) moves.push_back(SampleMove(i));
    wire::MessageWriter writer;
    std::vector<std::uint8_t> out;
    WarmAllocations allocations;
    for (auto _ : state) {
        out.clear();
        for (const LineSelected& move : moves) {
            writer.Clear();
            WriteMove(writer, move);
            wire::AppendStreamFrame(wire::Message::Create(TagValue(Tags::Message::G_lineSelected), writer),
                                    out);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        allocations.BatchDone();
    }
    allocations.Report(state);
}

void BM_DecodeAndRead(benchmark::State& state) {
    const std::vector<std::uint8_t> stream = BuildStream();
    wire::StreamFrameDecoder decoder;
    std::vector<std::uint16_t> lands;
    lands.reserve(2);
    WarmAllocations allocations;
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        std::size_t messages = 0;
        for (std::size_t at = 0; at < stream.size(); at += kSegmentSize) {
            decoder.Feed(std::span(stream).subspan(at, std::min(kSegmentSize, stream.size() - at)));
            std::span<const std::uint8_t> body;
            while (decoder.Next(body)) {
                const std::optional<wire::Message> message = wire::Message::Parse(body);
                wire::MessageReader reader = message->GetReader();
                checksum += reader.ReadByte();
                checksum += reader.ReadUShort();
                checksum += reader.ReadUShort();
                checksum += reader.ReadUShort();
                reader.ReadUShortArray(lands);
                checksum += lands[0] + lands[1];
                ++messages;
            }
        }
        if (messages != kMessagesPerBatch || decoder.HasError())
            state.SkipWithError("stream decoded wrongly");
        allocations.BatchDone();
    }
    benchmark::DoNotOptimize(checksum);
    allocations.Report(state);
}

BENCHMARK(BM_CopyCacheCold);
BENCHMARK(BM_CopyInCache);
BENCHMARK(BM_WriteAndSerialize);
BENCHMARK(BM_DecodeAndRead);

// Messages per second as a ratio of both copies of the same bytes and of the goal, with allocations.
void PrintSummary(const bench::CounterReporter& reporter) {
    const std::optional<double> cold = reporter.Value("BM_CopyCacheCold", "items_per_second");
    const std::optional<double> warm = reporter.Value("BM_CopyInCache", "items_per_second");
    if (!cold || !warm) return;
    std::printf(
        "\nmessages/s as a ratio of copying the same stream bytes from memory (%zu MB) and in cache (%zu "
        "KB),\n"
        "and of the %.0f M msg/s goal:\n",
        kColdStreamBytes >> 20, BuildStream().size() >> 10, kGoalMessagesPerSecond / 1e6);
    std::printf("  copy from memory: %.2f GB/s; copy in cache: %.2f GB/s\n",
                *cold * StreamBytesPerMessage() / 1e9, *warm * StreamBytesPerMessage() / 1e9);
    for (const auto& [name, counters] : reporter.Functions()) {
        const std::optional<double> rate = reporter.Value(name, "items_per_second");
        if (!rate) continue;
        std::printf(
            "  %-22s %8.2f M msg/s  %7.4f x copy from memory  %7.4f x copy in cache  %6.2f x goal  "
            "%.4f allocations/msg\n",
            name.c_str(), *rate / 1e6, *rate / *cold, *rate / *warm, *rate / kGoalMessagesPerSecond,
            reporter.Value(name, "allocs_per_msg").value_or(0.0));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv, PrintSummary);
}
