#pragma once

#include <functional>

namespace fw {

// How library code ends the application through its normal termination sequence (the system proxy
// restored, the launch counter reset). The application object installs its sequence at launch; a fatal
// alert of this library calls terminate() once the user has answered it.
class ApplicationTerminator final
{
public:
    using Handler = std::function<void()>;

    ApplicationTerminator() = delete;

    // Installs the application's termination sequence (an empty handler removes it).
    static void setHandler(Handler handler);
    // Runs the installed sequence on the main thread in a later turn of its event loop; without one,
    // asks the event loop to quit.
    static void terminate();
};

} // namespace fw
