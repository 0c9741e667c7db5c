// Nodes of standard maps and sets kept on each thread for the next container of their kind to fill.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The nodes given back on this thread for containers of type Container.
// Containers that are emptied and filled again many times (an investigation's
// set-up, made for every case of a batch) then allocate none.
// Null once the thread's own store is gone (a container destroyed after it, as
// the thread ends): such a container frees its nodes.
template <class Container> std::vector<typename Container::node_type>* SpareNodes()
{
    struct Store {
        std::vector<typename Container::node_type> nodes;
        bool* gone;
        ~Store() { *gone = true; }
    };
    // Trivially destroyed, so it can still be read once the store has gone.
    thread_local bool gone = false;
    if (gone)
        return nullptr;
    thread_local Store store{{}, &gone};
    return &store.nodes;
}

// At most this many nodes of one kind are kept: a large set-up leaves the rest to the system.
inline constexpr std::size_t kMaxSpareNodes = 4096;

// Empties container, keeping its nodes for reuse.
template <class Container> void EmptyKeepingNodes(Container& container)
{
    if (std::vector<typename Container::node_type>* spare = SpareNodes<Container>())
        while (!container.empty() && spare->size() < kMaxSpareNodes)
            spare->push_back(container.extract(container.begin()));
    container.clear();
}

// A kept node, or an empty handle when there is none.
template <class Container> typename Container::node_type TakeSpareNode()
{
    std::vector<typename Container::node_type>* spare = SpareNodes<Container>();
    if (!spare || spare->empty())
        return {};
    typename Container::node_type node = std::move(spare->back());
    spare->pop_back();
    return node;
}

// set.insert(value), on a kept node when there is one.
template <class Set, class Value> void InsertOnSpare(Set& set, const Value& value)
{
    typename Set::node_type node = TakeSpareNode<Set>();
    if (node.empty()) {
        set.insert(value);
        return;
    }
    node.value() = value;
    set.insert(std::move(node));
}

// The value of key in map, inserted as map[key] would when there is none, on
// a kept node when there is one: a kept node's value is that of the entry it
// came from, for the caller to set.
template <class Map, class Key> typename Map::mapped_type& SlotOnSpare(Map& map, const Key& key)
{
    const auto at = map.lower_bound(key);
    if (at != map.end() && !map.key_comp()(key, at->first))
        return at->second;
    typename Map::node_type node = TakeSpareNode<Map>();
    if (node.empty())
        return map.emplace_hint(at, key, typename Map::mapped_type())->second;
    node.key() = key;
    return map.insert(at, std::move(node))->second;
}
