// Parses arbitrary message bytes and reads the payload field by field in an order the input chooses.
// Input: byte 0 = n, the number of program bytes that follow; each program byte picks one read; the
// rest of the input is the message bytes.
//
// Checks: nothing crashes; a failed read leaves the position unchanged; a parsed message serialises
// back to its input (low flag bits cleared); a successful read moves forward; every string read is
// stable when written and read again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/net/wire/Message.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckStringIsStable(const std::string& text) {
    wire::MessageWriter writer;
    writer.WriteString(text);
    wire::MessageReader again(writer.Bytes());
    Check(again.ReadString() == text);
}

void ReadOne(wire::MessageReader& reader, std::uint8_t op, std::vector<std::uint16_t>& ushorts) {
    switch (op % 12) {
        case 0:
            reader.ReadByte();
            break;
        case 1:
            reader.ReadSByte();
            break;
        case 2:
            reader.ReadUShort();
            break;
        case 3:
            reader.ReadInt();
            break;
        case 4:
            reader.ReadUInt();
            break;
        case 5:
            CheckStringIsStable(reader.ReadString());
            break;
        case 6:
            reader.ReadUShortArray();
            break;
        case 7:
            reader.ReadByteArray();
            break;
        case 8:
            reader.ReadSByteArray();
            break;
        case 9:
            for (const std::string& text : reader.ReadStringArray()) CheckStringIsStable(text);
            break;
        case 10:
            reader.ReadUShortArray(ushorts);
            break;
        default: {
            std::string text;
            reader.ReadString(text);
            CheckStringIsStable(text);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const std::size_t programSize = std::min<std::size_t>(input[0], size - 1);
    const std::span<const std::uint8_t> program = input.subspan(1, programSize);
    const std::span<const std::uint8_t> bytes = input.subspan(1 + programSize);

    const std::optional<wire::Message> message = wire::Message::Parse(bytes);
    if (!message) return 0;

    std::vector<std::uint8_t> serialised;
    message->SerializeTo(serialised);
    Check(serialised.size() == bytes.size());
    Check(serialised[0] == (bytes[0] & 0xE0));
    Check(std::equal(serialised.begin() + 1, serialised.end(), bytes.begin() + 1));

    wire::MessageReader reader = message->GetReader();
    Check(reader.Length() == message->Payload().size());
    std::vector<std::uint16_t> ushorts;
    for (const std::uint8_t op : program) {
        const std::size_t before = reader.Position();
        try {
            ReadOne(reader, op, ushorts);
            Check(reader.Position() > before);
        } catch (const wire::EndOfDataError&) {
            Check(reader.Position() == before);
        }
        Check(reader.Position() <= reader.Length());
    }
    return 0;
}
