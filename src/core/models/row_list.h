#pragma once

#include <algorithm>
#include <optional>
#include <vector>

// The list with the row whose key (the member `key`) is that of `row` put in
// its place, or none when the list has no such row (then only a full read puts
// it right). A change to one row thus costs a copy of the list, not a read of
// the table.
template <class Model, class Key>
std::optional<std::vector<Model>> withRowReplaced(const std::vector<Model> &rows, const Model &row, Key Model::*key) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const Model &m) { return m.*key == row.*key; });
    if (it == rows.end())
        return std::nullopt;
    std::vector<Model> out = rows;
    out[std::size_t(it - rows.begin())] = row;
    return out;
}
