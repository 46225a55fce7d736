// The model's list: an ordered list of owned records. Removing a record frees
// it; pointers to the others stay valid when the list is sorted or grows.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace balanzo {

template<class T>
class TLXList
{
public:
    int count() const { return int(m_items.size()); }
    bool empty() const { return m_items.empty(); }

    T &at(int index) { return *m_items[size_t(index)]; }
    const T &at(int index) const { return *m_items[size_t(index)]; }
    T &operator[](int index) { return at(index); }
    const T &operator[](int index) const { return at(index); }

    T &add(std::unique_ptr<T> item)
    {
        m_items.push_back(std::move(item));
        return *m_items.back();
    }
    T &add() { return add(std::make_unique<T>()); }
    T &insert(int index, std::unique_ptr<T> item)
    {
        auto it = m_items.insert(m_items.begin() + index, std::move(item));
        return **it;
    }
    void remove(int index) { m_items.erase(m_items.begin() + index); }
    // Takes the record out of the list without freeing it.
    std::unique_ptr<T> take(int index)
    {
        std::unique_ptr<T> item = std::move(m_items[size_t(index)]);
        m_items.erase(m_items.begin() + index);
        return item;
    }
    int indexOf(const T *item) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i].get() == item)
                return int(i);
        }
        return -1;
    }
    void reserve(int capacity) { m_items.reserve(size_t(capacity)); }
    void clear()
    {
        m_items.clear();
        m_items.shrink_to_fit();
    }

    // less(a, b) is a strict weak order on the records.
    template<class Less>
    void sort(Less less)
    {
        const auto byRecord = [&](const std::unique_ptr<T> &a, const std::unique_ptr<T> &b) {
            return less(*a, *b);
        };
        // A list read from a file, or sorted at the last refresh, is mostly
        // in order already: one pass tells, and a stable sort would leave
        // it as it is.
        if (std::is_sorted(m_items.begin(), m_items.end(), byRecord))
            return;
        std::stable_sort(m_items.begin(), m_items.end(), byRecord);
    }

    class iterator
    {
    public:
        using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
        explicit iterator(Base it)
            : m_it(it)
        {
        }
        T &operator*() const { return **m_it; }
        T *operator->() const { return m_it->get(); }
        iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const iterator &other) const { return m_it == other.m_it; }

    private:
        Base m_it;
    };
    iterator begin() const { return iterator(m_items.begin()); }
    iterator end() const { return iterator(m_items.end()); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

} // namespace balanzo
