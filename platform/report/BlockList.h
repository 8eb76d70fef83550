#pragma once
// A list that only grows, in blocks that double in size (64 items, 128,
// 256 ...): an item once added never moves, so one thread may go on adding
// while others read the items it has already told them of (a report's
// reader fills its table while the window lays out the first pages), and
// half a million lines are a few blocks, not half a million small pieces.
//
// Items are made only as they are added: a block's untouched end costs no
// memory the system hands out.
//
// The list does not publish its items itself: the one who adds says how
// many a reader may look at (ReportTable's row count).

#include <QtGlobal>

#include <array>
#include <bit>
#include <cstddef>
#include <new>
#include <utility>

template<typename T>
class BlockList
{
public:
    BlockList() = default;
    BlockList(const BlockList &) = delete;
    BlockList &operator=(const BlockList &) = delete;
    ~BlockList() { clear(); }

    // Items added so far (the adding thread's own count).
    qsizetype size() const { return m_size; }

    const T &operator[](qsizetype i) const { return *at(i); }
    T &operator[](qsizetype i) { return *at(i); }

    template<typename V>
    T &append(V &&value)
    {
        const Place p = placeOf(m_size);
        T *&block = m_blocks[p.block];
        if (!block) block = static_cast<T *>(::operator new(sizeof(T) * p.items, std::align_val_t(alignof(T))));
        T *item = new (block + p.within) T(std::forward<V>(value));
        ++m_size;
        return *item;
    }

    void clear()
    {
        for (qsizetype i = 0; i < m_size; ++i) at(i)->~T();
        for (T *&block : m_blocks) {
            if (block) ::operator delete(static_cast<void *>(block), std::align_val_t(alignof(T)));
            block = nullptr;
        }
        m_size = 0;
    }

private:
    static constexpr int kFirstBlockLog = 6;
    static constexpr int kBlocks = 64;
    struct Place
    {
        size_t block;
        size_t within;
        size_t items;
    };
    // Block b holds the items from 64 * (2^b - 1) on: the item's place
    // counted from 64 has its highest bit at 6 + b.
    static Place placeOf(qsizetype i)
    {
        const quint64 x = quint64(i) + (quint64(1) << kFirstBlockLog);
        const int high = int(std::bit_width(x)) - 1;
        return {size_t(high - kFirstBlockLog) & (kBlocks - 1), size_t(x - (quint64(1) << high)), size_t(1) << high};
    }
    T *at(qsizetype i) const
    {
        const Place p = placeOf(i);
        return m_blocks[p.block] + p.within;
    }

    std::array<T *, kBlocks> m_blocks{};
    qsizetype m_size = 0;
};
