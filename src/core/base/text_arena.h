#pragma once

// The texts of one stored row decoded into a single allocation instead of
// one each: a read of thousands of rows otherwise spends much of its time
// in malloc and in page faults of a heap it is still growing. Every text
// holds a reference to the block, which lives as long as any of them; a
// text that is changed gets its own copy first, as any shared QString does.

#include <QString>
#include <QStringDecoder>
#include <optional>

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

private:
    QString m_block;
    qsizetype m_used = 0;
    std::optional<QStringDecoder> m_decoder; // made for the first text beyond ASCII
};
