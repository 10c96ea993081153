#pragma once

// The texts of one stored row decoded into a single allocation instead of
// one each: a read of thousands of rows otherwise spends much of its time
// in malloc and in page faults of a heap it is still growing. Every text
// holds a reference to the block, which lives as long as any of them; a
// text that is changed gets its own copy first, as any shared QString does.

#include <QString>
#include <cstddef>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

class TextArena {
public:
    // Room for texts whose UTF-8 sizes, each plus 2, add up to capacity.
    explicit TextArena(qsizetype capacity = 0);
    TextArena(const TextArena &) = delete;
    TextArena &operator=(const TextArena &) = delete;

    // Exactly what QString::fromUtf8 gives for the bytes; in the block while
    // it has room, else in an allocation of its own.
    QString fromUtf8(const char *data, qsizetype size);

    // Room for that much more (counted as for the capacity): a new block
    // when the current one has less left.
    void reserve(qsizetype room);

    // The units left in the block.
    qsizetype left() const { return m_block.size() - m_used; }

    // For a reader that decodes texts itself: copies count units (texts
    // each followed by its terminator) into the block, which must have room
    // for them (see reserve()), and gives where they start. text() hands out
    // one of them while the block is still the current one.
    qsizetype append(const char16_t *units, qsizetype count);
    QString text(qsizetype at, qsizetype length) const;

    // The character whose UTF-8 sequence (of a lead byte beyond ASCII)
    // starts at in, with left bytes readable: written to out as one or two
    // UTF-16 units, out moved past them. The bytes it took; 0 when they are
    // not UTF-8 (overlong, a surrogate, beyond U+10FFFF, cut short), where
    // Qt puts a replacement character instead.
    static int decodeWide(const unsigned char *in, std::size_t left, char16_t *&out);

    // Widens the plain ASCII that starts in (size bytes) to UTF-16, sixteen
    // bytes at a time, moves out past it and gives its length; the rest is
    // the caller's. Plain ends before a byte beyond ASCII and, Quoted (a
    // JSON text), before '"', '\\' or a control character. Each piece of
    // sixteen is written whole: out needs room for size units.
    template <bool Quoted>
    static std::size_t widenAscii(const unsigned char *in, std::size_t size, char16_t *&out);

private:
    QString m_block;
    qsizetype m_used = 0;
};

template <bool Quoted>
inline std::size_t TextArena::widenAscii(const unsigned char *in, std::size_t size, char16_t *&out) {
    std::size_t at = 0;
#ifdef __SSE2__
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
    const __m128i zero = _mm_setzero_si128();
    while (at + 16 <= size) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + at));
        // Signed, bytes beyond ASCII are below a space too.
        const int stop = Quoted ? _mm_movemask_epi8(_mm_or_si128(
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                                      _mm_cmplt_epi8(bytes, space)))
                                : _mm_movemask_epi8(bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(bytes, zero));
        if (stop) {
            const int plain = __builtin_ctz(unsigned(stop));
            out += plain;
            return at + std::size_t(plain);
        }
        at += 16;
        out += 16;
    }
#else
    (void)in;
    (void)size;
    (void)out;
#endif
    return at;
}
