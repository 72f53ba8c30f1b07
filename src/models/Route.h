#pragma once

namespace fw {

// Where the account screens stand: the first-run welcome, the signed-out landing screen, the signed-in
// home, and the two sign-in forms.
enum class Route
{
    welcome,
    landing,
    home,
    signup,
    signin,
};

} // namespace fw
