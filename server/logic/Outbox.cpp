/*
 * Writes each mail so that a reader of the folder finds the finished file or none. Send fills a
 * .tmp file under a random name, closes it and renames it to the same name ending in .mail; when
 * the write or the rename fails it deletes the .tmp file and reports the reason.
 */
#include "server/logic/Outbox.h"

#include <fstream>
#include <system_error>

#include "server/logic/Secrets.h"

namespace server {
namespace {

// Gives "mail-" and 24 hex digits, two for each of 12 random bytes: the byte 0x3F adds "3f".
std::string UniqueName() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "mail-";
    for (const std::uint8_t byte : RandomBytes(12)) {
        name += kHex[byte >> 4];
        name += kHex[byte & 0x0F];
    }
    return name;
}

}  // namespace

bool Outbox::Send(std::string_view to, std::string_view subject, std::string_view body,
                  std::string& error) const {
    std::error_code code;
    std::filesystem::create_directories(folder_, code);
    if (code) {
        error = "cannot create the outbox folder: " + code.message();
        return false;
    }
    const std::string name = UniqueName();
    const std::filesystem::path temporary = folder_ / (name + ".tmp");
    const std::filesystem::path final = folder_ / (name + ".mail");
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        // Mail carries reset codes: only the server's user may read it.
        std::filesystem::permissions(temporary,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, code);
        file << "To: " << to << "\nSubject: " << subject << "\n\n" << body << "\n";
        // Flushing first makes a disk error show in the stream state tested next.
        file.flush();
        if (!file) {
            error = "cannot write a mail file";
            file.close();
            std::filesystem::remove(temporary, code);
            return false;
        }
    }
    // The block above has closed the file by now, so the .mail name appears with its full content.
    std::filesystem::rename(temporary, final, code);
    if (code) {
        error = "cannot publish a mail file: " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace server
