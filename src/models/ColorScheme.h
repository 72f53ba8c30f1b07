#pragma once

namespace fw {

// The appearance the user picked; the store keeps it optional, and absent means "follow the system".
enum class ColorScheme
{
    light,
    dark,
};

} // namespace fw
