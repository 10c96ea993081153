#include "core/base/text_arena.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Writes the bytes as UTF-16, ASCII sixteen at a time; false, with out
// partly written, at bytes that are not UTF-8.
bool widen(const char *data, qsizetype size, char16_t *out, qsizetype &length) {
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    char16_t *const start = out;
    qsizetype i = 0;
    // Qt drops a byte order mark that starts the bytes.
    if (size >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF)
        i = 3;
    while (i < size) {
        i += qsizetype(TextArena::widenAscii<false>(in + i, std::size_t(size - i), out));
#ifdef __SSE2__
        if (i >= size)
            break;
        // A short text or the end of one: eight bytes at a time.
        if (i + 8 <= size) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + i));
            if (!(_mm_movemask_epi8(bytes) & 0xFF)) {
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
                i += 8;
                out += 8;
            }
        }
#endif
        while (i < size && in[i] < 0x80)
            *out++ = char16_t(in[i++]);
        if (i >= size)
            break;
        const int used = TextArena::decodeWide(in + i, std::size_t(size - i), out);
        if (!used)
            return false;
        i += used;
    }
    length = out - start;
    return true;
}
} // namespace

int TextArena::decodeWide(const unsigned char *in, std::size_t left, char16_t *&out) {
    const unsigned b0 = in[0];
    auto follows = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
        return i < left && in[i] >= low && in[i] <= high;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!follows(1))
            return 0;
        *out++ = char16_t(((b0 & 0x1F) << 6) | (in[1] & 0x3F));
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned low = b0 == 0xE0 ? 0xA0 : 0x80, high = b0 == 0xED ? 0x9F : 0xBF;
        if (!follows(1, low, high) || !follows(2))
            return 0;
        *out++ = char16_t(((b0 & 0x0F) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu));
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned low = b0 == 0xF0 ? 0x90 : 0x80, high = b0 == 0xF4 ? 0x8F : 0xBF;
        if (!follows(1, low, high) || !follows(2) || !follows(3))
            return 0;
        const unsigned code = ((b0 & 0x07) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) | (in[3] & 0x3Fu);
        *out++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
        *out++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        return 4;
    }
    return 0;
}

TextArena::TextArena(qsizetype capacity) { reserve(capacity); }

void TextArena::reserve(qsizetype room) {
    if (room <= 0 || m_block.size() - m_used >= room)
        return;
    // The texts made in the old block keep it.
    m_block = QString(room, Qt::Uninitialized);
    m_used = 0;
}

qsizetype TextArena::append(const char16_t *units, qsizetype count) {
    const qsizetype at = m_used;
    Q_ASSERT(count <= m_block.size() - m_used);
    if (count > 0)
        std::memcpy(m_block.data_ptr().data() + m_used, units, std::size_t(count) * sizeof(char16_t));
    m_used += count;
    return at;
}

QString TextArena::text(qsizetype at, qsizetype length) const {
    // An empty text costs no allocation anyway, and keeps no block.
    if (length == 0)
        return QStringLiteral("");
    QString::DataPointer text(m_block.data_ptr()); // one more reference to the block
    text.ptr = const_cast<char16_t *>(m_block.data_ptr().data()) + at;
    text.size = length;
    return QString(std::move(text));
}

QString TextArena::fromUtf8(const char *data, qsizetype size) {
    // An empty text costs no allocation anyway.
    if (size <= 0 || size + 2 > m_block.size() - m_used)
        return QString::fromUtf8(data, size);
    // data_ptr(): the block's own pointer, never detached (data() would copy
    // the block once a text shares it).
    QString::DataPointer &block = m_block.data_ptr();
    char16_t *const start = block.data() + m_used;
    // A text's UTF-16 units are never more than its bytes.
    qsizetype length = 0;
    if (!widen(data, size, start, length))
        return QString::fromUtf8(data, size);
    // Terminated like any QString, for callers that read utf16() as a C string.
    start[length] = u'\0';
    m_used += length + 1;
    QString::DataPointer text(block); // one more reference to the block
    text.ptr = start;
    text.size = length;
    return QString(std::move(text));
}
