#pragma once
// Small generic routines for lists and dictionaries.
//
// Shuffle mixes any indexable list in place with the shared random generator,
// so a seeded run shuffles the same way every time. RenameKey moves a
// dictionary value from one key to another.
//
// Limitations: Shuffle needs size() and operator[] (std::vector, std::array,
// std::deque, std::string ...), not linked lists, and it always draws from
// arena::Random(). RenameKey works with the standard associative containers
// (std::map, std::unordered_map and their kin: find/extract/erase/insert of a
// node); it is not meant for multimaps, where it moves one of the values.
#include <cstddef>
#include <utility>

#include "platform/base/Random.h"

namespace Velkaro::Tools::Arrays {

namespace Detail {
[[noreturn]] void ThrowMissingKey();
}

// Forward Fisher-Yates pass: for i = 0 .. n-2, swap item i with item j drawn
// from i <= j < n. Lists of 0 or 1 items are left alone and draw nothing; a
// list of n items draws exactly n - 1 numbers.
template <typename List>
void Shuffle(List& ts) {
    const int count = static_cast<int>(ts.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int j = arena::Random().Range(i, count);
        using std::swap;
        swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
    }
}

// Moves the value stored under fromKey to toKey, replacing any value already
// under toKey. fromKey == toKey leaves the value where it was.
// Throws std::out_of_range, before anything is removed, when fromKey is not
// present.
template <typename Dictionary>
void RenameKey(Dictionary& dic, const typename Dictionary::key_type& fromKey,
               const typename Dictionary::key_type& toKey) {
    auto it = dic.find(fromKey);
    if (it == dic.end()) Detail::ThrowMissingKey();
    // Copy the target key first: toKey may refer to a key stored in `dic`.
    typename Dictionary::key_type newKey(toKey);
    auto node = dic.extract(it);
    dic.erase(newKey);
    node.key() = std::move(newKey);
    dic.insert(std::move(node));
}

} // namespace Velkaro::Tools::Arrays
