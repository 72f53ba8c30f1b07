#pragma once

namespace fw {

// The style kit's measures. A point is one device-independent pixel: Qt scales it for the screen.
struct Sizes final
{
    Sizes() = delete;

    static constexpr double cornerRadius = 20; // BorderButton, SecondButton
    static constexpr double h1 = 48;           // pixel sizes of the headings
    static constexpr double h2 = 40;
    static constexpr double h3 = 32;
    static constexpr double h4 = 19;
    static constexpr double paragraph = 16;               // BoldParagraph
    static constexpr double buttonVerticalPadding = 9;    // BorderButton, SecondButton
    static constexpr double buttonHorizontalPadding = 16; // BorderButton, SecondButton
    static constexpr double caption = 13.5;
    static constexpr double narrowFieldWidth = 200; // the most a field for a short code is wide

    // The padding a view gets when it asks for "the default padding" without an amount (PrimaryButton
    // and many pages do).
    static constexpr double defaultPadding = 16;
};

} // namespace fw
