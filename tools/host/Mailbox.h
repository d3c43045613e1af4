#pragma once

#include "include/kivHost.h"

#include <deque>
#include <mutex>
#include <optional>

namespace host {

/// A queue to a line, whose length the driver reads from a word of the line record.
template <class Item>
class Mailbox {
public:
    explicit Mailbox(kivWord count) : m_count(count) {}

    void put(Item item)
    {
        const std::lock_guard lock(m_mutex);
        m_items.push_back(std::move(item));
        m_count.store(static_cast<uint32_t>(m_items.size()));
    }

    std::optional<Item> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_items.empty())
            return std::nullopt;
        std::optional<Item> item = std::move(m_items.front());
        m_items.pop_front();
        m_count.store(static_cast<uint32_t>(m_items.size()));
        return item;
    }

private:
    std::mutex m_mutex;
    std::deque<Item> m_items;
    const kivWord m_count;
};

} // namespace host
