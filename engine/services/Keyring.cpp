/*
 * Stores, finds and removes text entries in the desktop keyring with libsecret's blocking calls.
 * Each operation builds an attribute table and hands its call to RunWithTimeout, which asks for
 * cancellation after the timeout and turns a GError into a false result and an error text. The
 * libsecret call runs on the calling thread with only the watchdog beside it, so the table and
 * strings can live on the caller's stack.
 */
#include "engine/services/Keyring.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {
namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        // Zeroed first, so the empty slot after the two attributes ends the list.
        SecretSchema s{};
        s.name = "org.parcelora.ProfileSecret";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "profile";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "key";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// Owns the attribute table passed to libsecret.
class Attributes {
public:
    Attributes(std::string_view profile, const std::string_view* key)
        : profile_(profile), key_(key ? std::string(*key) : std::string()) {
        // No destroy functions are given: the table only borrows its strings, which is why both
        // are members and copying is disabled.
        table_ = g_hash_table_new(g_str_hash, g_str_equal);
        g_hash_table_insert(table_, const_cast<char*>("profile"), profile_.data());
        // A null `key` leaves the attribute out of the table altogether, so a search then matches
        // on the profile alone.
        if (key) g_hash_table_insert(table_, const_cast<char*>("key"), key_.data());
    }
    ~Attributes() { g_hash_table_unref(table_); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    GHashTable* Table() const { return table_; }

private:
    std::string profile_;
    std::string key_;
    GHashTable* table_;
};

// Runs one blocking libsecret call, cancelling it from a watchdog thread once the timeout passes.
template <typename Call>
bool RunWithTimeout(std::chrono::milliseconds timeout, std::string& error, Call call) {
    GCancellable* cancellable = g_cancellable_new();
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool timedOut = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The predicate covers spurious wake-ups and a call that finishes before the watchdog
        // starts waiting.
        if (!finished.wait_for(lock, timeout, [&] { return done; })) {
            timedOut = true;
            g_cancellable_cancel(cancellable);
        }
    });
    GError* gerror = nullptr;
    call(cancellable, &gerror);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_one();
    // After the join no other thread touches `timedOut` or the cancellable, so both can be used
    // without the lock.
    watchdog.join();
    g_object_unref(cancellable);
    // The GError decides, not `timedOut`: a call that completes just as the timeout fires still
    // counts as a success.
    if (gerror == nullptr) return true;
    error = timedOut ? "no answer within " + std::to_string(timeout.count()) + " ms"
                     : std::string(gerror->message);
    g_error_free(gerror);
    return false;
}

}  // namespace

bool Keyring::SessionBusKnown() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') return true;
    // Without the variable, the bus is looked for at $XDG_RUNTIME_DIR/bus.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat info {};
    // Something other than a socket at that path does not count as a bus.
    return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool Keyring::Lookup(std::string_view profile, std::string_view key, std::optional<std::string>& value,
                     std::string& error) {
    const Attributes attributes(profile, &key);
    gchar* found = nullptr;
    const bool ok = RunWithTimeout(timeout_, error, [&](GCancellable* cancellable, GError** gerror) {
        found = secret_password_lookupv_sync(Schema(), attributes.Table(), cancellable, gerror);
    });
    value.reset();
    // A missing entry is no error: `found` stays null, and the result is true with an empty
    // `value`.
    if (found != nullptr) {
        if (ok) value = std::string(found);
        secret_password_free(found);  // wipes the memory
    }
    return ok;
}

bool Keyring::Store(std::string_view profile, std::string_view key, std::string_view value,
                    std::string& error) {
    const Attributes attributes(profile, &key);
    const std::string label = "Profile secret \"" + std::string(key) + "\" of " + std::string(profile);
    // libsecret takes C strings, so the view is copied to get a terminating NUL.
    const std::string text(value);
    return RunWithTimeout(timeout_, error, [&](GCancellable* cancellable, GError** gerror) {
        secret_password_storev_sync(Schema(), attributes.Table(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                    text.c_str(), cancellable, gerror);
    });
}

bool Keyring::Clear(std::string_view profile, std::string_view key, std::string& error) {
    const Attributes attributes(profile, &key);
    return RunWithTimeout(timeout_, error, [&](GCancellable* cancellable, GError** gerror) {
        // The call's own result is ignored: when nothing matches it sets no error, so clearing an
        // absent key succeeds.
        secret_password_clearv_sync(Schema(), attributes.Table(), cancellable, gerror);
    });
}

bool Keyring::ClearProfile(std::string_view profile, std::string& error) {
    const Attributes attributes(profile, nullptr);
    return RunWithTimeout(timeout_, error, [&](GCancellable* cancellable, GError** gerror) {
        secret_password_clearv_sync(Schema(), attributes.Table(), cancellable, gerror);
    });
}

}  // namespace engine
