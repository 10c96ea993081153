#include "core/base/text_arena.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
// Writes the bytes as UTF-16 when they are all ASCII (most stored texts);
// false, with out partly written, at the first byte that is not.
bool widenAscii(const char *data, qsizetype size, char16_t *out) {
    const auto *in = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        if (_mm_movemask_epi8(bytes))
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < size; ++i) {
        if (in[i] >= 0x80)
            return false;
        out[i] = char16_t(in[i]);
    }
    return true;
}
} // namespace

TextArena::TextArena(qsizetype capacity) { reserve(capacity); }

void TextArena::reserve(qsizetype room) {
    if (room <= 0 || m_block.size() - m_used >= room)
        return;
    // The texts made in the old block keep it.
    m_block = QString(room, Qt::Uninitialized);
    m_used = 0;
}

QString TextArena::fromUtf8(const char *data, qsizetype size) {
    // An empty text costs no allocation anyway.
    if (size <= 0 || size + 2 > m_block.size() - m_used)
        return QString::fromUtf8(data, size);
    // data_ptr(): the block's own pointer, never detached (data() would copy
    // the block once a text shares it).
    QString::DataPointer &block = m_block.data_ptr();
    char16_t *const start = block.data() + m_used;
    qsizetype length = 0;
    if (widenAscii(data, size, start)) {
        length = size;
    } else {
        if (!m_decoder)
            m_decoder.emplace(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        if (m_decoder->requiredSpace(size) + 1 > m_block.size() - m_used)
            return QString::fromUtf8(data, size);
        QChar *end = m_decoder->appendToBuffer(reinterpret_cast<QChar *>(start), QByteArrayView(data, size));
        length = reinterpret_cast<char16_t *>(end) - start;
    }
    // Terminated like any QString, for callers that read utf16() as a C string.
    start[length] = u'\0';
    m_used += length + 1;
    QString::DataPointer text(block); // one more reference to the block
    text.ptr = start;
    text.size = length;
    return QString(std::move(text));
}
