#pragma once

#include <array>

namespace ordavin {

// A name list: its table and its one text field, named like the table.
struct LookupEntry {
    const char* table;
    const char* field;
    static constexpr int NameLimit = 50;
};

inline constexpr LookupEntry CategoryList{"Cat", "Cat"};
inline constexpr LookupEntry LocationList{"Location", "Location"};
inline constexpr LookupEntry OwnerList{"Owner", "Owner"};
inline constexpr std::array<LookupEntry, 3> LookupLists{CategoryList, LocationList, OwnerList};

}  // namespace ordavin
