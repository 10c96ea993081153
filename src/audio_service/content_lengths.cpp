/*
 * Walks a request's headers through compare, which keeps the first Content-Length value and checks
 * each later one against it byte for byte; returning MHD_NO at the first mismatch ends the walk
 * early.
 */
#include "audio_service/content_lengths.h"

#include <microhttpd.h>

#include <cstring>
#include <strings.h>

namespace {
struct Seen {
    const char *first = nullptr;
    size_t firstSize = 0;
    bool disagree = false;
};

MHD_Result compare(void *cls, MHD_ValueKind, const char *key, size_t keySize, const char *value, size_t valueSize) {
    auto *seen = static_cast<Seen *>(cls);
    // Names match without regard to case and must have the full length, so a longer header that
    // starts the same way is skipped.
    if (keySize != std::strlen(MHD_HTTP_HEADER_CONTENT_LENGTH) || ::strncasecmp(key, MHD_HTTP_HEADER_CONTENT_LENGTH, keySize) != 0)
        return MHD_YES;
    // A header with no value compares as empty.
    if (!value)
        value = "";
    if (!seen->first) {
        seen->first = value;
        seen->firstSize = valueSize;
        return MHD_YES;
    }
    seen->disagree = valueSize != seen->firstSize || std::memcmp(value, seen->first, valueSize) != 0;
    return seen->disagree ? MHD_NO : MHD_YES;
}
} // namespace

bool contentLengthsDisagree(MHD_Connection *connection) {
    Seen seen;
    MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &compare, &seen);
    return seen.disagree;
}
