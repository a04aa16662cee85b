#pragma once
// The limit profiles the program knows by name: the additional rail stresses
// and the displacements a code allows, with the code they come from.
#include <string>
#include <vector>

#include "interaction/model/project.h"

namespace cwr::interaction {

// The profile a project uses when it names none.
inline constexpr const char* kDefaultLimitProfile = "en1991-2-ballasted";
LimitProfile DefaultLimitProfile();

// The built-in limit profiles by key; false when the key is unknown.
bool BuiltInLimitProfile(const std::string& key, LimitProfile& profile);
std::vector<std::string> BuiltInLimitProfileKeys();

// Whether a profile is a built-in one unchanged (the file then names it by key).
bool IsBuiltInLimitProfile(const LimitProfile& profile);

}  // namespace cwr::interaction
